#!/usr/bin/env bash
# Runs the window benchmarks as a screen reader's user meets the program: on a virtual X display,
# with a private D-Bus session, its accessibility bus, and Qt's accessibility bridge switched on.
# Arguments go to the benchmark, e.g. --benchmark_filter=SolveFromTheMenu.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh bench
bench=${MOSARO_GUI_BENCH:-build/test/bench/gui_bench}
if [ ! -x "$bench" ]; then
    echo "mosaro: build the benchmarks first: cmake --build build/test --target gui_bench" >&2
    exit 1
fi

work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work

# Xvfb picks a free display and writes its number into the file.
Xvfb -displayfd 5 -noreset -screen 0 1280x1024x24 5>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The accessibility bus runs inside the private session and ends with it.
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    sleep 1
    "$@"
    status=$?
    kill "$launcher" 2>/dev/null
    exit "$status"
' bash "$bench" "$@"
