#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMOSARO_TESTS=OFF -DMOSARO_BENCH=OFF >/dev/null
cmake --build build/release --target mosaro

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "mosaro: no display found; start it from a desktop session, or under a virtual display: xvfb-run -a build/release/src/app/mosaro" >&2
    exit 1
fi
exec build/release/src/app/mosaro
