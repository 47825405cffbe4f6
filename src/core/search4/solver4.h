// The optimal 4x4 search: IDA* on the pattern tables, with a break flag and progress counters.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "pattern.h"
#include "search.h"

struct TSearchLimits {
    // Set by any thread; the search reads it about every thousand positions and ends within
    // milliseconds with Broken.
    const std::atomic<bool>* Break = nullptr;
    TSearchProgress* Progress = nullptr;
    std::uint64_t MaxNodes = 0; // 0: no limit
    // Threads that share an iteration once iterations grow long (the caller's own among them);
    // with a node limit the search keeps to one.
    int Threads = 1;
    // An iteration is shared once the one before it took this many positions: below that,
    // starting threads costs more than it saves.
    std::uint64_t ShareFrom = 300000;
    // Above 0: one iteration at this bound only, and Solved with a path of at most that many
    // moves, or Beyond. A slide changes the distance by exactly one, so next to a position whose
    // distance d is known, Within = d - 1 decides between d - 1 and d + 1.
    int Within = 0;
};

// How many threads a long search should share its work among: the machine's hardware threads,
// at least one.
int SearchThreads();

// One search at a time per object; the tables are read only, so any number of solvers on any
// threads may share them.
// Aligned to a cache line, so the solvers of a shared iteration never write into one line.
class alignas(64) TSolver4 final {
public:
    // Two splits of the tiles, each read straight and reflected about the main diagonal.
    static constexpr int Views = 4;

    explicit TSolver4(const TPatternTables& Tables);

    // Cells: 16 values row by row, 0 for the empty cell. Refuses a malformed or unsolvable start
    // before it searches.
    TSearchResult Solve(std::span<const int> Cells, const TSearchLimits& Limits = {});

    // The estimate the search starts from (for tests and progress): the tables' bound.
    int Estimate(std::span<const int> Cells) const;

private:
    struct TShared;
    bool Search(int Depth, int Trail);
    bool SearchShared(std::span<const int> Cells);
    void Work(std::span<const int> Cells, TShared& Shared);
    void Poll();
    void Reset(std::span<const int> Cells);
    void Slide(int From);
    int Largest() const; // the largest view's sum of excesses

    const TPatternTables& Tables;
    const std::array<std::int32_t, 4>* Steps; // the detours' automaton
    // The position under search and its incremental state.
    std::uint8_t Board[16] = {};
    int Blank = 0;
    int Manhattan = 0;
    const std::uint8_t* SlotTable[3 * Views] = {}; // each slot's table
    std::uint32_t Index[3 * Views] = {};           // placement indexes: three groups a view
    int Excess[3 * Views] = {};                    // their table entries
    int ExcessSum[Views] = {};
    int Bound = 0;
    int NextBound = 0;
    int Path[96] = {}; // longer than any optimal 4x4 solution (80)
    int Length = 0;
    std::uint64_t Nodes = 0;
    std::uint64_t NextPoll = 0;
    bool Stopped = false;
    TSearchLimits Limits;
    // An iteration shared by threads: first the paths to SplitDepth are collected, then each
    // thread's solver takes paths from the shared list and searches below them.
    int SplitDepth = -1;
    TShared* Collect = nullptr;  // where this solver puts the paths it collects
    TShared* Shared = nullptr;   // the iteration this solver works on
    std::uint64_t Published = 0; // of Nodes, added to the shared counters
};
