#!/usr/bin/env bash
# Installs the Debian packages that Mosaro needs and that are missing: "run" to play, "package" to
# make its Debian package too, "test" to test everything, "bench" to run the benchmarks too (the
# windows' one under the accessibility bus among them).
set -euo pipefail

mode=${1:-run}
# Qt's own strings in Chinese come from qt6-translations-l10n; the build makes the windows'
# English catalogue with qt6-l10n-tools; the review and the statistics draw with Qt Charts, whose
# CMake package needs Qt's OpenGL one, which Debian 12's qt6-charts-dev does not pull in.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev
    qt6-translations-l10n qt6-l10n-tools fonts-wqy-microhei fonts-liberation2)
if [ "$mode" = package ] || [ "$mode" = test ]; then
    # CPack finds the package's library dependencies with dpkg-shlibdeps, and ELF files with file.
    packages+=(dpkg-dev file)
fi
if [ "$mode" = test ] || [ "$mode" = bench ]; then
    # The install test's validators and the package's checker.
    packages+=(libgtest-dev libbenchmark-dev desktop-file-utils appstream groff-base lintian)
    packages+=(libxcb1-dev)
    # The core's Windows build: MinGW-w64 with POSIX threads, GoogleTest's sources to build with it,
    # and Wine to run its tests.
    packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64)
    # Window tests: a virtual display, a window manager, pointer moves, and the accessibility bus.
    packages+=(xvfb openbox xdotool dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0
        qt6-qpa-plugins)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${install[@]}"
elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"
else
    echo "mosaro: these packages are missing; install them as root, then run this again:" >&2
    echo "  apt-get update && ${install[*]}" >&2
    exit 1
fi
