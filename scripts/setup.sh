#!/usr/bin/env bash
# Installs the Debian packages that Mosaro needs and that are missing: "run" to play, "test" to test too.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools fonts-wqy-microhei fonts-liberation2)
if [ "${1:-run}" = test ]; then
    packages+=(libgtest-dev libbenchmark-dev libxcb1-dev)
    # Window tests: a virtual display, a window manager, pointer moves, and the accessibility bus.
    packages+=(xvfb openbox xdotool dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0)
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
