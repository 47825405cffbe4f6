#!/usr/bin/python3
"""Checks that every string the windows show has a finished translation in each catalogue, and
that no catalogue keeps an entry whose string has gone from the sources.

lupdate runs over the sources into a copy of each catalogue, so the tree stays as it is. Usage:
    check_catalogue.py CATALOGUE... -- LUPDATE [ARGUMENT...]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PLACEHOLDER = re.compile(r"%(?:\d+|n)")


def problems(path):
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type")
            where = f"{name}: {source!r}"
            if kind in ("unfinished", "vanished", "obsolete"):
                yield f"{kind}: {where}"
            # A plural's forms may leave the count out; a plain text may not lose an argument.
            elif message.get("numerus") != "yes" and sorted(PLACEHOLDER.findall(source)) != sorted(
                    PLACEHOLDER.findall(translation.text or "")):
                yield f"placeholders differ: {where} -> {translation.text!r}"


def main(arguments):
    if "--" not in arguments:
        sys.exit(__doc__)
    split = arguments.index("--")
    catalogues, lupdate = arguments[:split], arguments[split + 1:]
    if not catalogues or not lupdate:
        sys.exit(__doc__)
    found = []
    with tempfile.TemporaryDirectory() as work:
        for catalogue in catalogues:
            copy = os.path.join(work, os.path.basename(catalogue))
            shutil.copyfile(catalogue, copy)
            subprocess.run(lupdate + ["-ts", copy], check=True, stdout=subprocess.DEVNULL)
            found += [f"{os.path.basename(catalogue)}: {problem}" for problem in problems(copy)]
    for problem in found:
        print(problem)
    if found:
        print("Bring the catalogues up to date with: cmake --build BUILD --target "
              "update_translations; then translate their unfinished entries.")
        return 1
    print(f"every string has a finished translation in {len(catalogues)} catalogue(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
