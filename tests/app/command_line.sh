#!/usr/bin/env bash
# The program's command line, run as a real process without a display: --help and --version answer
# and exit 0, the first of them wins, anything else is ignored. Usage: command_line.sh PROGRAM
set -uo pipefail
program=$1
failures=0

# case NAME STATUS FIRST_LINE_PATTERN ARGUMENT...: stdout and stderr together, as a user sees them.
case_() {
    local name=$1 status=$2 pattern=$3
    shift 3
    local output code
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>&1)
    code=$?
    if [ "$code" -ne "$status" ] || ! grep -qE "$pattern" <<<"$(head -n 1 <<<"$output")"; then
        echo "FAIL $name: exit $code (want $status), output:"
        echo "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

case_ "--version" 0 '^mosaro 2\.5$' --version
case_ "--help" 0 '^Usage: mosaro ' --help
case_ "an unknown argument before --version" 0 '^mosaro 2\.5$' --frobnicate --version
case_ "the first of --help and --version wins" 0 '^Usage: mosaro ' --help --version
case_ "an unknown argument alone starts the game" 1 '^mosaro: no display could be opened' --frobnicate
case_ "a plain argument that looks like an option" 1 '^mosaro: no display could be opened' version

# Output that cannot be written is an error, not a success.
output=$("$program" --version 2>&1 >/dev/full)
code=$?
if [ "$code" -ne 1 ] || ! grep -q '^mosaro: write error' <<<"$output"; then
    echo "FAIL --version to a full disk: exit $code, stderr: $output"
    failures=$((failures + 1))
else
    echo "ok   --version to a full disk"
fi
exit "$failures"
