// Where the 4x4 board's pattern tables may be found, for the window and the command line alike.
#pragma once

#include <string>
#include <vector>

// The environment's choice (MOSARO_PATTERN_FILE) alone, when made; otherwise in order: beside the
// installed program (bin/ or games/ next to share/), in a build tree (a program two levels below
// share/), and where this build installs them.
std::vector<std::string> PatternFiles();
