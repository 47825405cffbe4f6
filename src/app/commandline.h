// The command line: --help, --version and --solve answer before any window or display is needed;
// --position is checked then too.
#pragma once

#include <optional>

#include "board.h"

// What the command line asks of the program.
struct TCommandLine {
    // Set: the command line has been answered (--help, --version, --solve, or a --position that
    // is refused); the program ends with this status.
    std::optional<int> Status;
    // --position's board, checked: the window opens its game on it.
    std::optional<TBoard> Position;
};

// Names the application for the desktop, then reads the arguments. The first of --help, --version,
// --solve and --position decides; every other argument is left to Qt, as before.
TCommandLine HandleCommandLine(int argc, char** argv);
