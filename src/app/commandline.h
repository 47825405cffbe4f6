// The command line: --help, --version and --solve answer before any window or display is needed.
#pragma once

#include <optional>

// Names the application for the desktop, then reads the arguments. After --help, --version or
// --solve it has printed its answer and returns the exit status; otherwise it returns nothing and
// the program starts. Every other argument is left to Qt, as before.
std::optional<int> HandleCommandLine(int argc, char** argv);
