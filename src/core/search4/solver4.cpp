// IDA* on the 4x4 board. A slide moves one tile, which belongs to one group in each of the four
// views (two splits, each straight and reflected), so each child costs up to four index additions
// and table reads; a view is read only when the ones before it do not already cut the child off.
// Moves that would only repeat another path to the same position (the tables' detours) are never
// made, and the children within the bound are searched nearest the goal first.
#include "solver4.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "board.h"

namespace {

constexpr int CellCount = 16;
constexpr int Views = TSolver4::Views;

struct TAround {
    std::int8_t Cell[4];
    std::int8_t Way[4]; // the empty cell's way to it: up, right, down, left
    int Count;
};

constexpr int Distance(int A, int B) {
    const int columns = A % 4 - B % 4, rows = A / 4 - B / 4;
    return (columns < 0 ? -columns : columns) + (rows < 0 ? -rows : rows);
}

// The cell maps of pattern.h, here for the tables made at compile time.
constexpr int Mirror(int Cell) {
    return Cell - Cell % 4 + (3 - Cell % 4);
}
constexpr int Flip(int Cell) {
    return (3 - Cell / 4) * 4 + Cell % 4;
}
constexpr int Transpose(int Cell) {
    return Cell % 4 * 4 + Cell / 4;
}

// What a slide of each tile changes, for every tile and cell; made by the compiler, so the search
// reads them with no guard for a first use.
struct TMoveTables {
    // By view and tile: the slot of the tile's group (three a view) and the tile's part of that
    // slot's index in each cell.
    std::uint8_t Slot[Views][CellCount] = {};
    std::uint32_t Part[Views][CellCount][CellCount] = {};
    std::int8_t Manhattan[CellCount][CellCount] = {};
    TAround Around[CellCount] = {};

    constexpr TMoveTables() {
        for (int tile = 1; tile < CellCount; ++tile) {
            for (int cell = 0; cell < CellCount; ++cell) {
                Manhattan[tile][cell] = static_cast<std::int8_t>(Distance(tile - 1, cell));
            }
        }
        // Reflected, the tile in a cell is read as the reflected tile in the reflected cell.
        const auto group = [this](const auto& Tiles, int GroupSlot, int Map, int View) {
            const bool reflected = View % 2 == 1;
            for (std::size_t i = 0; i < Tiles.size(); ++i) {
                const int tile = reflected ? Transpose(Tiles[i] - 1) + 1 : Tiles[i];
                Slot[View][tile] = static_cast<std::uint8_t>(GroupSlot);
                for (int cell = 0; cell < CellCount; ++cell) {
                    const int seen = reflected ? Transpose(cell) : cell;
                    const int mapped = Map == 1 ? Mirror(seen) : Map == 2 ? Flip(seen) : seen;
                    Part[View][tile][cell] = static_cast<std::uint32_t>(mapped) << (4 * i);
                }
            }
        };
        for (int view = 0; view < Views; ++view) {
            const int slot = 3 * view;
            if (view < 2) {
                group(TPatternTables::LeftGroup, slot, 0, view);
                group(TPatternTables::RightGroup, slot + 1, 1, view);
                group(TPatternTables::BottomGroup, slot + 2, 0, view);
            } else {
                group(TPatternTables::LowGroup, slot, 2, view);
                group(TPatternTables::CornerGroup, slot + 1, 0, view);
                group(TPatternTables::TopGroup, slot + 2, 0, view);
            }
        }

        for (int cell = 0; cell < CellCount; ++cell) {
            TAround& around = Around[cell];
            around.Count = 0;
            const int column = cell % 4;
            const auto add = [&around](int Cell, int Way) {
                around.Cell[around.Count] = static_cast<std::int8_t>(Cell);
                around.Way[around.Count++] = static_cast<std::int8_t>(Way);
            };
            if (cell >= 4)
                add(cell - 4, 0);
            if (column > 0)
                add(cell - 1, 3);
            if (column < 3)
                add(cell + 1, 1);
            if (cell < 12)
                add(cell + 4, 2);
        }
    }
};

constexpr TMoveTables Moves;
static_assert((Views & (Views - 1)) == 0, "the views are taken in turn by a mask");

inline int Entry(const std::uint8_t* Table, std::uint32_t Index) {
    return (Table[Index >> 1] >> ((Index & 1) << 2)) & 15;
}

int WayOf(int Blank, int To) {
    return To == Blank - 4 ? 0 : To == Blank + 1 ? 1 : To == Blank + 4 ? 2 : 3;
}

constexpr std::uint64_t PollEvery = 4096;
// A shared iteration hands out the paths to a depth of at least MinSplit, deeper while there are
// fewer than PathsPerThread a thread: subtrees differ in size by orders of magnitude, and with too
// few of them the last ones keep a few threads busy while the others wait.
constexpr int MinSplit = 10;
constexpr int MaxSplit = 18;
constexpr std::size_t PathsPerThread = 512;

} // namespace

int SearchThreads() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

struct TSolver4::TShared {
    std::vector<std::array<std::int8_t, MaxSplit>> Frontier; // written before the threads start
    int Depth = MinSplit;                                    // of the paths in Frontier
    std::atomic<std::size_t> Next{0};
    std::atomic<bool> Found{false};
    std::mutex Lock; // guards what follows
    int NextBound = INT_MAX;
    int Length = 0;
    int Path[96] = {};
};

TSolver4::TSolver4(const TPatternTables& Tables) : Tables(Tables), Steps(Tables.Detours().Table()) {
    for (int view = 0; view < Views; ++view) {
        const bool first = view < 2;
        SlotTable[3 * view] = Tables.Six().Data();
        SlotTable[3 * view + 1] = first ? Tables.Six().Data() : Tables.Five().Data();
        SlotTable[3 * view + 2] = first ? Tables.Three().Data() : Tables.Four().Data();
    }
}

void TSolver4::Reset(std::span<const int> Cells) {
    const TMoveTables& m = Moves;
    std::fill(std::begin(Index), std::end(Index), 0u);
    Manhattan = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int tile = Cells[static_cast<std::size_t>(cell)];
        Board[cell] = static_cast<std::uint8_t>(tile);
        if (tile == 0) {
            Blank = cell;
            continue;
        }
        Manhattan += m.Manhattan[tile][cell];
        for (int view = 0; view < Views; ++view) {
            Index[m.Slot[view][tile]] += m.Part[view][tile][cell];
        }
    }
    std::fill(std::begin(ExcessSum), std::end(ExcessSum), 0);
    for (int slot = 0; slot < 3 * Views; ++slot) {
        Excess[slot] = Entry(SlotTable[slot], Index[slot]);
        ExcessSum[slot / 3] += Excess[slot];
    }
}

int TSolver4::Largest() const {
    return *std::max_element(std::begin(ExcessSum), std::end(ExcessSum));
}

int TSolver4::Estimate(std::span<const int> Cells) const {
    TSolver4 copy(Tables);
    copy.Reset(Cells);
    return copy.Manhattan + 2 * copy.Largest();
}

void TSolver4::Poll() {
    NextPoll = Nodes + PollEvery;
    if (Limits.Progress && Shared) {
        Limits.Progress->Nodes.fetch_add(Nodes - Published, std::memory_order_relaxed);
        Published = Nodes;
    } else if (Limits.Progress) {
        Limits.Progress->Nodes.store(Nodes, std::memory_order_relaxed);
    }
    if ((Limits.Break && Limits.Break->load(std::memory_order_relaxed)) ||
        (Limits.MaxNodes != 0 && Nodes >= Limits.MaxNodes) ||
        (Shared && Shared->Found.load(std::memory_order_relaxed))) {
        Stopped = true;
    }
}

void TSolver4::Slide(int From) {
    const TMoveTables& m = Moves;
    const int tile = Board[From];
    Manhattan += m.Manhattan[tile][Blank] - m.Manhattan[tile][From];
    for (int view = 0; view < Views; ++view) {
        const int slot = m.Slot[view][tile];
        Index[slot] += m.Part[view][tile][Blank] - m.Part[view][tile][From];
        const int excess = Entry(SlotTable[slot], Index[slot]);
        ExcessSum[view] += excess - Excess[slot];
        Excess[slot] = excess;
    }
    Board[Blank] = static_cast<std::uint8_t>(tile);
    Board[From] = 0;
    Blank = From;
}

// One thread's part of a shared iteration: paths from the list until it is empty or some thread
// has found the goal.
void TSolver4::Work(std::span<const int> Cells, TShared& Shared) {
    this->Shared = &Shared;
    Nodes = 0;
    Published = 0;
    NextPoll = 0;
    Stopped = false;
    NextBound = INT_MAX;
    while (!Stopped) {
        const std::size_t next = Shared.Next.fetch_add(1);
        if (next >= Shared.Frontier.size()) {
            break;
        }
        Reset(Cells);
        int trail = 0;
        for (int depth = 0; depth < Shared.Depth; ++depth) {
            Path[depth] = Shared.Frontier[next][static_cast<std::size_t>(depth)];
            trail = Steps[trail][WayOf(Blank, Path[depth])];
            Slide(Path[depth]);
        }
        if (Search(Shared.Depth, trail)) {
            const std::lock_guard<std::mutex> hold(Shared.Lock);
            if (!Shared.Found.exchange(true)) {
                Shared.Length = Length;
                std::copy(Path, Path + Length, Shared.Path);
            }
            break;
        }
    }
    if (Limits.Progress) {
        Limits.Progress->Nodes.fetch_add(Nodes - Published, std::memory_order_relaxed);
    }
    const std::lock_guard<std::mutex> hold(Shared.Lock);
    Shared.NextBound = std::min(Shared.NextBound, NextBound);
}

// One iteration on Limits.Threads threads. The paths to the split's depth are collected first, by
// the same search that stops there; the positions on them are counted once, there (a collection
// tried again deeper counts its positions again: a few thousand against millions).
bool TSolver4::SearchShared(std::span<const int> Cells) {
    TShared shared;
    Collect = &shared;
    const std::size_t enough = PathsPerThread * static_cast<std::size_t>(Limits.Threads);
    for (int depth = MinSplit;; depth += 2) {
        shared.Frontier.clear();
        shared.Depth = depth;
        SplitDepth = depth;
        const bool found = Search(0, 0);
        SplitDepth = -1;
        if (found || Stopped) {
            Collect = nullptr;
            return found;
        }
        if (shared.Frontier.size() >= enough || depth + 2 > MaxSplit) {
            break;
        }
    }
    Collect = nullptr;
    if (Limits.Progress) {
        Limits.Progress->Nodes.store(Nodes, std::memory_order_relaxed);
    }
    std::vector<std::unique_ptr<TSolver4>> workers;
    for (int i = 0; i < Limits.Threads; ++i) {
        workers.push_back(std::make_unique<TSolver4>(Tables));
        workers.back()->Limits = Limits;
        workers.back()->Limits.MaxNodes = 0;
        workers.back()->Bound = Bound;
    }
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers.size(); ++i) {
        threads.emplace_back([&, i] { workers[i]->Work(Cells, shared); });
    }
    workers[0]->Work(Cells, shared);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::unique_ptr<TSolver4>& worker : workers) {
        Nodes += worker->Nodes;
    }
    NextBound = std::min(NextBound, shared.NextBound);
    Stopped = Limits.Break && Limits.Break->load(std::memory_order_relaxed);
    if (shared.Found) {
        Length = shared.Length;
        std::copy(shared.Path, shared.Path + Length, Path);
        return true;
    }
    return false;
}

// Depth: moves made so far; Trail: the detours' automaton's state after the empty cell's ways so
// far, which rules out moves that only repeat another path. True once Path holds a solution of
// Depth + 1 or more moves (Length).
bool TSolver4::Search(int Depth, int Trail) {
    if (Nodes >= NextPoll) {
        Poll();
        if (Stopped) {
            return false;
        }
    }
    const TMoveTables& m = Moves;
    const TAround& around = m.Around[Blank];
    const int blank = Blank;
    struct TChild {
        int From;
        int Trail;
        int Tile;
        int Manhattan;
        int F;
        std::uint8_t Slot[Views];
        std::uint32_t Index[Views];
        std::uint8_t Excess[Views];
        int Sum[Views];
    };
    TChild child[4]; // four at the start, three below it
    int count = 0;
    // The children's entries are fetched from memory together, not one after another.
    for (int k = 0; k < around.Count; ++k) {
        const int trail = Steps[Trail][around.Way[k]];
        if (trail < 0) {
            continue;
        }
        const int from = around.Cell[k];
        TChild& c = child[count++];
        c.From = from;
        c.Trail = trail;
        __builtin_prefetch(&Steps[trail]); // the automaton's row for the child's own children
        c.Tile = Board[from];
        for (int view = 0; view < Views; ++view) {
            const int slot = m.Slot[view][c.Tile];
            c.Slot[view] = static_cast<std::uint8_t>(slot);
            c.Index[view] = Index[slot] + m.Part[view][c.Tile][blank] - m.Part[view][c.Tile][from];
            __builtin_prefetch(SlotTable[slot] + (c.Index[view] >> 1));
        }
    }
    // The view that bounds this position best is the likeliest to cut a child off: read it first.
    int first = 0;
    for (int view = 1; view < Views; ++view) {
        first = ExcessSum[view] > ExcessSum[first] ? view : first;
    }
    // The children within the bound, nearest the goal first: in the last iteration that finds
    // the goal sooner.
    int order[4];
    int open = 0;
    for (int i = 0; i < count; ++i) {
        TChild& c = child[i];
        c.Manhattan = Manhattan + m.Manhattan[c.Tile][blank] - m.Manhattan[c.Tile][c.From];
        ++Nodes;
        int largest = 0;
        bool cut = false;
        for (int step = 0; step < Views; ++step) {
            const int view = (first + step) & (Views - 1);
            const int slot = c.Slot[view];
            const int excess = Entry(SlotTable[slot], c.Index[view]);
            c.Excess[view] = static_cast<std::uint8_t>(excess);
            c.Sum[view] = ExcessSum[view] - Excess[slot] + excess;
            largest = std::max(largest, c.Sum[view]);
            const int f = Depth + 1 + c.Manhattan + 2 * c.Sum[view];
            if (f > Bound) {
                NextBound = std::min(NextBound, f);
                cut = true;
                break;
            }
        }
        if (cut) {
            continue;
        }
        if (c.Manhattan == 0) {
            Path[Depth] = c.From;
            Length = Depth + 1;
            return true;
        }
        c.F = c.Manhattan + 2 * largest;
        int at = open++;
        for (; at > 0 && child[order[at - 1]].F > c.F; --at) {
            order[at] = order[at - 1];
        }
        order[at] = i;
    }
    if (Depth + 1 == SplitDepth) {
        for (int i = 0; i < open; ++i) {
            Path[Depth] = child[order[i]].From;
            Collect->Frontier.emplace_back();
            std::copy(Path, Path + SplitDepth, Collect->Frontier.back().begin());
        }
        return false;
    }

    const int manhattan = Manhattan;
    std::uint32_t oldIndex[Views];
    int oldExcess[Views];
    int oldSum[Views];
    for (int i = 0; i < open; ++i) {
        const TChild& c = child[order[i]];
        for (int view = 0; view < Views; ++view) {
            oldIndex[view] = Index[c.Slot[view]];
            oldExcess[view] = Excess[c.Slot[view]];
            oldSum[view] = ExcessSum[view];
            Index[c.Slot[view]] = c.Index[view];
            Excess[c.Slot[view]] = c.Excess[view];
            ExcessSum[view] = c.Sum[view];
        }
        Board[blank] = static_cast<std::uint8_t>(c.Tile);
        Board[c.From] = 0;
        Blank = c.From;
        Manhattan = c.Manhattan;
        Path[Depth] = c.From;

        if (Search(Depth + 1, c.Trail)) {
            return true;
        }

        for (int view = 0; view < Views; ++view) {
            Index[c.Slot[view]] = oldIndex[view];
            Excess[c.Slot[view]] = oldExcess[view];
            ExcessSum[view] = oldSum[view];
        }
        Manhattan = manhattan;
        Board[c.From] = static_cast<std::uint8_t>(c.Tile);
        Board[blank] = 0;
        Blank = blank;
        if (Stopped) {
            return false;
        }
    }
    return false;
}

TSearchResult TSolver4::Solve(std::span<const int> Cells, const TSearchLimits& Limits) {
    TSearchResult result;
    const std::optional<TBoard> board = TBoard::FromCells(4, Cells);
    if (!board) {
        result.Status = TSearchStatus::Malformed;
        return result;
    }
    if (!board->Solvable()) {
        result.Status = TSearchStatus::Unsolvable;
        return result;
    }
    this->Limits = Limits;
    Reset(Cells);
    Nodes = 1;
    NextPoll = 0;
    Stopped = false;
    Length = 0;
    Bound = Manhattan + 2 * Largest();
    bool found = Manhattan == 0;
    if (Limits.Within > 0 && !found) {
        if (Bound > Limits.Within) {
            result.Nodes = Nodes;
            result.Status = TSearchStatus::Beyond;
            return result;
        }
        Bound = Limits.Within;
    }
    std::uint64_t last = 0; // positions of the last iteration searched on one thread
    while (!found) {
        if (Limits.Progress) {
            Limits.Progress->Bound.store(Bound, std::memory_order_relaxed);
        }
        NextBound = INT_MAX;
        if (Limits.Threads > 1 && Limits.MaxNodes == 0 && last >= Limits.ShareFrom) {
            found = SearchShared(Cells);
        } else {
            const std::uint64_t before = Nodes;
            found = Search(0, 0);
            last = Nodes - before;
        }
        if (found || Stopped || NextBound == INT_MAX || Limits.Within > 0) {
            break;
        }
        Bound = NextBound;
    }
    if (Limits.Progress) {
        Limits.Progress->Nodes.store(Nodes, std::memory_order_relaxed);
    }
    result.Nodes = Nodes;
    if (found) {
        result.Status = TSearchStatus::Solved;
        result.Cells.assign(Path, Path + Length);
    } else {
        const bool broken = Limits.Break && Limits.Break->load(std::memory_order_relaxed);
        result.Status = broken              ? TSearchStatus::Broken
                        : Stopped           ? TSearchStatus::OverLimit
                        : Limits.Within > 0 ? TSearchStatus::Beyond
                                            : TSearchStatus::OverLimit;
    }
    return result;
}
