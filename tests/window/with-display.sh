#!/usr/bin/env bash
# Runs one command on a private Xvfb display under openbox with a session bus of its own, with an
# accessibility bus if asked, and ends what it started when the command ends. Usage:
#   with-display.sh [--size WxH] [--atspi] [--] command [arguments...]
# The command sees DISPLAY and DBUS_SESSION_BUS_ADDRESS (and, with --atspi, Qt's accessibility
# switched on); its exit status is this script's.
set -euo pipefail

size=1024x768
atspi=0
while [ $# -gt 0 ]; do
    case $1 in
    --size) size=$2; shift 2 ;;
    --atspi) atspi=1; shift ;;
    --) shift; break ;;
    -*) echo "with-display.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: with-display.sh [--size WxH] [--atspi] [--] command..." >&2; exit 2; }

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null ||
        { echo "with-display.sh: $tool is missing (scripts/setup.sh test installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Qt wants a private runtime folder; a shared one only earns a warning on every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -O "$XDG_RUNTIME_DIR" ]; then
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
chmod 700 "$XDG_RUNTIME_DIR"

# Each wait below reads a line that the started program writes once it is ready, with a deadline.
await() {
    local what=$1 line
    if ! read -r -t 20 line <&9; then
        echo "with-display.sh: $what did not come up within 20 s" >&2
        return 1
    fi
    printf '%s' "$line"
}

# Started in the background; each dies with this script even when it is killed outright.
spawn() {
    setpriv --pdeathsig TERM -- "$@" &
    pids+=($!)
}

mkfifo "$work/ready"
exec 9<>"$work/ready"

# -displayfd picks a free display number and writes it once the server accepts clients;
# -noreset keeps the server's state when the last client leaves.
spawn Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1
number=$(await Xvfb) || { cat "$work/xvfb.log" >&2; exit 2; }
export DISPLAY=:$number
unset WAYLAND_DISPLAY

# openbox runs its start-up command once it manages the screen.
spawn openbox --sm-disable --startup "sh -c 'echo managed >\"$work/ready\"'" >"$work/openbox.log" 2>&1
await openbox >/dev/null || { cat "$work/openbox.log" >&2; exit 2; }

# A session bus of its own: without one, D-Bus would start a bus for the display on its own,
# which outlives it; and the command stays off the bus (and screen reader) of a desktop session.
spawn dbus-daemon --session --nofork --nosyslog --print-address=9 >"$work/dbus.log" 2>&1
DBUS_SESSION_BUS_ADDRESS=$(await dbus-daemon) || { cat "$work/dbus.log" >&2; exit 2; }
export DBUS_SESSION_BUS_ADDRESS

if [ "$atspi" = 1 ]; then
    spawn /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/atspi.log" 2>&1
    deadline=$((SECONDS + 20))
    # Asked before the launcher owns its name, the bus would start a second launcher.
    until dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; do
        if [ $SECONDS -ge $deadline ]; then
            echo "with-display.sh: the accessibility bus did not come up within 20 s" >&2
            cat "$work/atspi.log" >&2
            exit 2
        fi
        sleep 0.05
    done
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
exec 9>&-

spawn "$@"
status=0
wait "${pids[-1]}" || status=$?
unset 'pids[-1]'
exit "$status"
