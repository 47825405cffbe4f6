// The 5x5 search that improves its answer while it runs: the reduction's answer at once, then beam
// searches of growing width, each of which places the first row and column with an eye on the
// tiles left, and solves the 4x4 that is left optimally.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "board.h"
#include "pattern.h"
#include "search.h"

struct TFiveAnswer {
    // The slides from the start to the goal, as TBoard::AfterSlide takes them.
    std::vector<int> Cells;
    // The answer meets the tables' lower bound, so no answer is shorter. Seldom on 5x5: most
    // answers are good ones, not proved the fewest.
    bool Proved = false;
};

struct TFiveOptions {
    // Set by any thread to end the search; it ends within milliseconds with the best answer so far.
    const std::atomic<bool>* Break = nullptr;
    // Nodes: positions evaluated; Bound: the length of the best answer so far. Written by the
    // searching thread only.
    TSearchProgress* Progress = nullptr;
    // The search ends this long after it began, with the best answer found by then; zero: no
    // limit but Break and MaxWidth.
    std::chrono::nanoseconds Budget{0};
    // The widest beam tried, in positions a layer; the widths double from 256 up to it. A smaller
    // one ends the search sooner and makes it independent of the machine's speed.
    int MaxWidth = 1 << 16;
    // Called on the searching thread with each answer shorter than every one before it, the
    // reduction's first. It must not block for long: the search waits for it.
    std::function<void(const TFiveAnswer&)> Better;
};

struct TFiveResult {
    // Solved (with Best), Unsolvable, Broken when the break came before the first answer, or
    // Malformed for a board not 5 wide.
    TSearchStatus Status = TSearchStatus::Malformed;
    TFiveAnswer Best;
    // The tables' lower bound on the moves from the start.
    int LowerBound = 0;
    // Positions evaluated, the reduction's among them.
    std::uint64_t Nodes = 0;
    // Every width up to MaxWidth was searched: neither the budget nor the break cut it short.
    bool Complete = false;
};

// Any thread may call it, any number at once: each call has its own state.
TFiveResult SearchFive(const TBoard& Start, const TPatternTables& Tables,
                       const TFiveOptions& Options = {});

// The tables' lower bound on the moves from Start (5 wide, solvable), and whether an answer of
// Moves moves is therefore as short as any.
int FiveLowerBound(const TBoard& Start, const TPatternTables& Tables);
bool ProvedFewest(const TBoard& Start, std::size_t Moves, const TPatternTables& Tables);
