// One way to solve a board of any width, for the window, the command line and the tests.
//
// 3x3 and 4x4 answers have the fewest moves there are: 3x3 from the 3x3 distance table, 4x4 by
// IDA* on the pattern tables. 5x5 answers are good ones, the best that the anytime search of
// solver5's anytime5.h finds within a budget, but seldom proved the fewest (ProvedFewest tells).
#pragma once

#include <atomic>
#include <chrono>
#include <vector>

#include "board.h"
#include "pattern.h"
#include "patternstore.h"
#include "search.h"
#include "widths.h"

struct TSolveOptions {
    // Set by any thread to end the search; it ends within milliseconds with Broken.
    const std::atomic<bool>* Break = nullptr;
    // Written by the searching thread only, read by any (4x4 and 5x5; 3x3 answers at once).
    TSearchProgress* Progress = nullptr;
    // The 4x4 and 5x5 searches' tables; null: TPatternStore::Get(), which may wait for them.
    const TPatternTables* Tables = nullptr;
    // Threads a long 4x4 search may share its work among (the caller's own among them);
    // SearchThreads() says how many the machine has for it.
    int Threads = 1;
    // How long a 5x5 search may take: the answer is the best found by then (zero: the widest beam
    // of SearchFive's defaults, several seconds).
    std::chrono::milliseconds Budget{500};
};

// The slides from Start to the goal, as the cells whose tile slides into the empty cell (the
// argument of TBoard::AfterSlide), in Result.Cells. Status Solved, Unsolvable or Broken; a board
// is well formed by construction (TBoard::FromCells refuses the rest). Any thread may call it, any
// number at once: each call has its own search state and the tables are read only.
TSearchResult SolveBoard(const TBoard& Start, const TSolveOptions& Options = {});
