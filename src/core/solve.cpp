// The one solving entry for every width, and the process's pattern tables.
#include "solve.h"

#include <algorithm>

#include "distance.h"
#include "solver5.h"

namespace {

// Walks down the distance table. At the top of each pass `moves` is the distance of `board`, so a
// start 5 away goes through neighbours at 4, 3, 2, 1 and 0. A solved start skips the loop and
// returns Solved with no cells.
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
    // Checked before the tables are asked for, so an unsolvable board gets its answer without
    // waiting for a load or build.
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

std::vector<int> TilesOf(const TBoard& Start, const std::vector<int>& Cells) {
    std::vector<int> tiles;
    TBoard board = Start;
    // Each cell refers to the board as the earlier slides left it, so the slides are replayed on a
    // copy. The tile is read first, because its slide leaves that cell empty.
    for (const int cell : Cells) {
        tiles.push_back(board.At(cell));
        board.SlideKnown(cell);
    }
    return tiles;
}

TPatternStore& TPatternStore::Instance() {
    static TPatternStore store;
    return store;
}

TPatternStore::~TPatternStore() {
    // Set before the join, which would otherwise last as long as the build. Without a Prepare
    // there is no thread to join.
    Stop = true;
    if (Worker.joinable()) {
        Worker.join();
    }
}

void TPatternStore::Prepare(std::vector<std::string> Paths,
                            std::function<void(const std::string&)> Note) {
    TPatternStore& store = Instance();
    const std::lock_guard<std::mutex> hold(store.Lock);
    // The thread is joined only in the destructor, so it stays joinable even after Run returns,
    // and later calls drop their arguments here.
    if (!store.Worker.joinable()) {
        store.Worker = std::thread(&TPatternStore::Run, &store, std::move(Paths), std::move(Note));
    }
}

void TPatternStore::Run(std::vector<std::string> Paths,
                        std::function<void(const std::string&)> Note) {
    std::optional<TPatternTables> tables;
    std::string from, reasons;
    for (const std::string& path : Paths) {
        std::string error;
        tables = TPatternTables::Load(path, error);
        if (tables) {
            from = "loaded from " + path;
            break;
        }
        // Two unreadable files give "first error; second error"; the text is used only if no file
        // loads.
        reasons += (reasons.empty() ? "" : "; ") + error;
    }
    if (!tables) {
        if (Note) {
            Note((reasons.empty() ? std::string("no pattern table file given") : reasons) +
                 "; building the tables in memory");
        }
        tables = TPatternTables::Build(&Stop);
        from = "built in memory";
    }
    if (!tables) {
        return; // stopped at exit
    }
    // Taken only after the slow work, so Prepare and Origin are not held up by it. Changing Tables
    // under the lock also keeps a waiter from missing the notification between its check and its
    // sleep.
    const std::lock_guard<std::mutex> hold(Lock);
    Tables = std::make_unique<const TPatternTables>(std::move(*tables));
    From = from;
    Have = true;
    Done.notify_all();
}

bool TPatternStore::Ready() {
    return Instance().Have.load();
}

bool TPatternStore::WaitReady(std::chrono::milliseconds Wait) {
    TPatternStore& store = Instance();
    std::unique_lock<std::mutex> hold(store.Lock);
    // The condition covers tables already there and spurious wakeups; on a timeout its last value
    // is returned.
    return store.Done.wait_for(hold, Wait, [&] { return store.Tables != nullptr; });
}

const TPatternTables& TPatternStore::Get() {
    // Must come before the lock below: Prepare takes the same mutex, which is not recursive.
    Prepare({});
    TPatternStore& store = Instance();
    std::unique_lock<std::mutex> hold(store.Lock);
    store.Done.wait(hold, [&] { return store.Tables != nullptr; });
    // The reference outlives the lock because Tables is set once and kept until exit.
    return *store.Tables;
}

std::string TPatternStore::Origin() {
    TPatternStore& store = Instance();
    const std::lock_guard<std::mutex> hold(store.Lock);
    return store.From;
}
