#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: a plain build, the core and GUI under
# AddressSanitizer with UndefinedBehaviorSanitizer, the Qt-free core under ThreadSanitizer, and the
# Qt-free core built for Windows with MinGW-w64 and run under Wine; then makes the Debian package
# and checks it with lintian.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test

# GUI tests draw on Qt's offscreen platform; window tests (label "window") each start a private
# Xvfb display under openbox, and an accessibility bus where they need one, through
# tests/window/with-display.sh, and end them again.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# Every test keeps the program's files in folders of its own. These stand in for the player's:
# a test that forgot would write a player's records, history or games, so the run fails on it.
players=$(mktemp -d)
export XDG_CONFIG_HOME=$players/config XDG_STATE_HOME=$players/state XDG_DATA_HOME=$players/data
jobs=$(nproc)

build() {
    local tree=$1
    shift
    cmake -S . -B "build/$tree" -G Ninja "$@" >/dev/null
    cmake --build "build/$tree" -j "$jobs"
}

check() {
    local tree=$1
    shift
    echo "== tests: $tree"
    ctest --test-dir "build/$tree" --output-on-failure -j "$jobs" "$@"
}

build test -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The 4x4 pattern tables are made once, by the plain tree; the others are handed its file (the
# Windows tree could not run the generator it builds without Wine).
patterns=-DMOSARO_PATTERN_FILE="$PWD/build/test/share/mosaro/patterns4.bin"
build asan -DCMAKE_BUILD_TYPE=Debug -DMOSARO_SANITIZE=address -DMOSARO_BENCH=OFF "$patterns"
build tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOSARO_SANITIZE=thread -DMOSARO_GUI=OFF -DMOSARO_BENCH=OFF \
    "$patterns"
# GoogleTest's sources come from Debian's googletest package.
build mingw -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DMOSARO_GUI=OFF -DMOSARO_BENCH=OFF -DMOSARO_GTEST_SOURCE_DIR=/usr/src/googletest "$patterns"

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    check asan
# Three times over in shuffled order: a race that one hand-over misses, or a test that leans on
# the one before it, shows up.
GTEST_SHUFFLE=1 GTEST_REPEAT=3 TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 check tsan
# Now and then a Wine client loses its server as the server shuts down between two programs
# ("wine client error: recvmsg: Connection reset by peer"): a test that fails so is run once more.
# A test that fails on its own merits fails both times.
check mingw --repeat until-pass:2
check test
leaked=$(find "$players" -path '*com.example.Mosaro*')
if [ -n "$leaked" ]; then
    echo "tests wrote into the player's folders:" >&2
    echo "$leaked" >&2
    exit 1
fi

echo "== package"
scripts/package.sh
# Lintian's errors fail the run; its warnings are shown.
lintian --fail-on error build/package/mosaro_*.deb
