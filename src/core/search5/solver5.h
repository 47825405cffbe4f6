// A quick good solution on 5x5: not the fewest moves, but found within milliseconds.
#pragma once

#include "board.h"
#include "solver4.h"

// Places the first row and column by small breadth-first searches (the placed tiles stay put),
// then solves the 4x4 that is left optimally when that takes fewer than Limits.MaxNodes positions
// (or a default that keeps the answer under a tenth of a second), and otherwise places that 4x4's
// first row and column too and ends on 3x3 by the 3x3 distance table. Start must be 5 wide.
// Statuses as TSolver4's: Solved, Unsolvable or Broken (never Malformed or OverLimit).
TSearchResult SolveFive(const TBoard& Start, const TPatternTables& Tables,
                        const TSearchLimits& Limits = {});
