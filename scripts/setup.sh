#!/usr/bin/env bash
# Installs the Debian packages that Mosaro needs and that are missing: "run" to play, "test" to test
# too, "bench" also for the benchmark of the windows with the accessibility bus.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools fonts-wqy-microhei fonts-liberation2)
if [ "${1:-run}" = test ] || [ "${1:-run}" = bench ]; then
    packages+=(libgtest-dev libbenchmark-dev)
fi
if [ "${1:-run}" = bench ]; then
    packages+=(xvfb dbus-daemon at-spi2-core qt6-qpa-plugins)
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
