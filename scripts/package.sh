#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode in build/package and makes its Debian
# package there.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh package
# Built with the hardening flags that Debian's own packages get.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMOSARO_TESTS=OFF -DMOSARO_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/package
# One package in the folder: the one just made.
rm -f build/package/mosaro_*.deb
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/mosaro_*.deb
