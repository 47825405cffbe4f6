// The one solving entry for every width, and the process's pattern tables.
#include "solve.h"

#include <algorithm>

#include "distance.h"
#include "solver4.h"
#include "solver5.h"

namespace {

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
        return SolveFive(Start, tables, limits);
    }
    const std::vector<int> cells(Start.Cells().begin(), Start.Cells().end());
    return TSolver4(tables).Solve(cells, limits);
}
