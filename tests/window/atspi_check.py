#!/usr/bin/python3
"""Starts the program and reads its windows over the accessibility bus, as a screen reader does.

Run under tests/window/with-display.sh --atspi. Usage:
    atspi_check.py PROGRAM            check that the menu bar's items are reachable by name
    atspi_check.py --dump PROGRAM     print the accessible tree of the running program
"""
import os
import subprocess
import sys
import time

import pyatspi

TITLE = "Mosaro游戏(3x3 数字版)"
# Qt hands the captions over without the "&" that marks an access key.
MENU_BAR = ["游戏(G)", "答案(S)", "关于(A)", "退出(Q)"]
DEADLINE_S = 20


def main_window(pid):
    """The program's main window once it is on the bus, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None or application.get_process_id() != pid:
            continue
        for window in application:
            if window is not None and window.name == TITLE:
                return window
    return None


def wait_for_main_window(program):
    deadline = time.monotonic() + DEADLINE_S
    while time.monotonic() < deadline:
        if program.poll() is not None:
            sys.exit(f"the program ended with status {program.returncode} before it showed")
        window = main_window(program.pid)
        if window is not None:
            return window
        time.sleep(0.1)
    sys.exit(f"no window titled {TITLE!r} on the accessibility bus within {DEADLINE_S} s")


def find(node, role):
    if node is None:
        return None
    if node.getRole() == role:
        return node
    for child in node:
        found = find(child, role)
        if found is not None:
            return found
    return None


def dump(node, depth=0):
    if node is None:
        return
    print(f"{'  ' * depth}[{node.getRoleName()}] {node.name!r}")
    for child in node:
        dump(child, depth + 1)


def main(arguments):
    dumping = arguments[:1] == ["--dump"]
    if dumping:
        arguments = arguments[1:]
    if len(arguments) != 1:
        sys.exit(__doc__)
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen(arguments, env=environment)
    try:
        window = wait_for_main_window(program)
        if dumping:
            dump(window.parent)
            return 0
        bar = find(window, pyatspi.ROLE_MENU_BAR)
        if bar is None:
            sys.exit("the main window has no menu bar on the accessibility bus")
        names = [item.name for item in bar]
        if names != MENU_BAR:
            sys.exit(f"menu bar items {names}, expected {MENU_BAR}")
        print(f"menu bar items reachable by name: {names}")
        return 0
    finally:
        program.terminate()
        program.wait(timeout=DEADLINE_S)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
