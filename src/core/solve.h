// One way to solve a board of any width, for the window, the command line and the tests.
//
// 3x3 and 4x4 answers have the fewest moves there are: 3x3 from the 3x3 distance table, 4x4 by
// IDA* on the pattern tables. 5x5 answers are good ones, found within milliseconds, but not the
// fewest: the first row and column are placed by small searches and the rest solved as 4x4.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board.h"
#include "pattern.h"
#include "solver4.h"

// Whether SolveBoard's answers on this width have the fewest moves (3 and 4) or are only good (5).
constexpr bool SolvesOptimally(int Width) {
    return Width == 3 || Width == 4;
}

struct TSolveOptions {
    // Set by any thread to end the search; it ends within milliseconds with Broken.
    const std::atomic<bool>* Break = nullptr;
    // Written by the searching thread only, read by any (4x4 and 5x5; 3x3 answers at once).
    TSearchProgress* Progress = nullptr;
    // The 4x4 and 5x5 searches' tables; null: TPatternStore::Get(), which may wait for them.
    const TPatternTables* Tables = nullptr;
    // Threads a long 4x4 search may share its work among (the caller's own among them).
    int Threads = 1;
};

// The slides from Start to the goal, as the cells whose tile slides into the empty cell (the
// argument of TBoard::AfterSlide), in Result.Cells. Status Solved, Unsolvable or Broken; a board
// is well formed by construction (TBoard::FromCells refuses the rest). Any thread may call it, any
// number at once: each call has its own search state and the tables are read only.
TSearchResult SolveBoard(const TBoard& Start, const TSolveOptions& Options = {});

// The tiles that the slides of Cells move, in order, from Start.
std::vector<int> TilesOf(const TBoard& Start, const std::vector<int>& Cells);

// The process's pattern tables: loaded from the first file of a list that reads well, otherwise
// built in memory (the generator's own code, about 15 s). Loading and building run on a thread of
// the store's own, so nobody waits unless they ask for the tables; at exit a build in progress is
// stopped and joined. All functions may be called from any thread.
class TPatternStore final {
public:
    // Starts loading from Paths, in order; if none reads well, Note (called on the store's thread,
    // may be empty) hears why, and the build starts. Only the first call does anything.
    static void Prepare(std::vector<std::string> Paths,
                        std::function<void(const std::string&)> Note = {});
    // The tables are there: Get answers at once.
    static bool Ready();
    // Waits up to Wait for the tables (Prepare must have been called); true once they are there.
    static bool WaitReady(std::chrono::milliseconds Wait);
    // The tables, waiting for them if need be (Prepare with no files if it was never called).
    static const TPatternTables& Get();
    // "loaded from PATH" or "built in memory", once Ready; empty before.
    static std::string Origin();

private:
    TPatternStore() = default;
    ~TPatternStore();
    static TPatternStore& Instance();
    void Run(std::vector<std::string> Paths, std::function<void(const std::string&)> Note);

    std::mutex Lock;
    std::condition_variable Done;
    std::unique_ptr<const TPatternTables> Tables; // written once by the store's thread, under Lock
    std::string From;                             // the same
    std::atomic<bool> Stop{false};                // set by the destructor
    std::atomic<bool> Have{false};                // set by the store's thread once Tables is there
    std::thread Worker;                           // started by the first Prepare, under Lock
};
