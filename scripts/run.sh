#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMOSARO_TESTS=OFF -DMOSARO_BENCH=OFF >/dev/null
cmake --build build/release --target mosaro

# The game itself says so, in one line, when it can open no display; arguments such as
# "-platform offscreen" go to it.
exec build/release/src/app/mosaro "$@"
