#!/usr/bin/env bash
# Makes the Debian package from a build as it was configured, whatever its install folders, and
# checks it with lintian: its errors fail, its warnings are shown. Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
debs=("$out"/mosaro_*.deb)

failures=0
# Debian keeps games in /usr/games, and the section says it is one.
contents=$(dpkg-deb --contents "${debs[0]}")
grep -q ' \./usr/games/mosaro$' <<<"$contents" || { echo "FAIL: no /usr/games/mosaro"; failures=1; }
if grep -q ' \./usr/bin/' <<<"$contents"; then
    echo "FAIL: the package has /usr/bin"
    failures=1
fi
section=$(dpkg-deb --field "${debs[0]}" Section)
[ "$section" = games ] || { echo "FAIL: section is $section"; failures=1; }

lintian --fail-on error "${debs[@]}" || failures=1
exit "$failures"
