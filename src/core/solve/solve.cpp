// The one solving entry for every width, and the process's pattern tables.
#include "solve.h"

#include <algorithm>

#include "anytime5.h"
#include "distance.h"
#include "solver4.h"

namespace {

// Solves a board by its width: 3x3 by walking down the distance table, 5x5 by SearchFive within
// the budget, 4x4 by TSolver4. The 3x3 walk takes no options, so it neither breaks nor reports
// progress. Larger boards are tested for solvability before the pattern tables are fetched, so an
// unsolvable one does not wait for them.
TSearchResult SolveThree(const TBoard& Start) {
    TSearchResult result;
    const TDistanceTable& table = TDistanceTable::Get();
    TCells cells{};
    std::copy(Start.Cells().begin(), Start.Cells().end(), cells.begin());
    int moves = table.Distance(cells);
    if (moves == TDistanceTable::Unsolvable) {
        result.Status = TSearchStatus::Unsolvable;
        return result;
    }
    // Each step takes a slide that brings the board one move closer: the table knows which.
    TBoard board = Start;
    // At the top of each turn moves is the distance of board. A board at distance 2 has some
    // neighbour at 1, and that one has the goal at 0, so the inner loop finds a slide every time.
    for (; moves > 0; --moves) {
        for (const int cell : board.Slides()) {
            const TBoard next = *board.AfterSlide(cell);
            std::copy(next.Cells().begin(), next.Cells().end(), cells.begin());
            if (table.Distance(cells) == moves - 1) {
                board = next;
                result.Cells.push_back(cell);
                break;
            }
        }
        ++result.Nodes;
    }
    result.Status = TSearchStatus::Solved;
    result.Proved = true;
    return result;
}

} // namespace

TSearchResult SolveBoard(const TBoard& Start, const TSolveOptions& Options) {
    if (Start.Width() == 3) {
        return SolveThree(Start);
    }
    TSearchResult result;
    if (!Start.Solvable()) {
        result.Status = TSearchStatus::Unsolvable;
        return result;
    }
    const TPatternTables& tables = Options.Tables ? *Options.Tables : TPatternStore::Get();
    TSearchLimits limits;
    limits.Break = Options.Break;
    limits.Progress = Options.Progress;
    limits.Threads = Options.Threads;
    if (Start.Width() == 5) {
        TFiveOptions five;
        five.Break = Options.Break;
        five.Progress = Options.Progress;
        five.Budget = Options.Budget;
        const TFiveResult answer = SearchFive(Start, tables, five);
        result.Nodes = answer.Nodes;
        // The flag outranks SearchFive's own status: a break set by now gives Broken without
        // cells, even if an answer was found.
        const bool broken = Options.Break && Options.Break->load(std::memory_order_relaxed);
        result.Status = broken ? TSearchStatus::Broken : answer.Status;
        if (result.Status == TSearchStatus::Solved) {
            result.Cells = answer.Best.Cells;
            result.Proved = answer.Best.Proved;
        }
        return result;
    }
    const std::vector<int> cells(Start.Cells().begin(), Start.Cells().end());
    TSearchResult answer = TSolver4(tables).Solve(cells, limits);
    // The bound rises only to the smallest estimate cut off, so a path found is a shortest one.
    answer.Proved = answer.Status == TSearchStatus::Solved;
    return answer;
}
