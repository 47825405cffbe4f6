// IDA* on the 4x4 board. A slide moves one tile, which belongs to one group straight and one
// group reflected, so each child costs two index additions and two table reads; the reflected one
// is read only when the straight estimate does not already cut the child off.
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

// Finds shortest 4x4 solutions by iterative deepening. Solve checks the board, loads it with Reset
// and repeats Search under a rising Bound; each failed pass leaves the smallest estimate above the
// bound in NextBound, which becomes the next bound. A long pass goes through SearchShared, which
// collects the ten-move beginnings and has workers finish them in Work. Board, Blank, Manhattan,
// Index, Excess and ExcessSum describe one position and must change together.
constexpr int CellCount = 16;

// Only the first Count entries of Cell are set: 2 in a corner, 3 on an edge, 4 inside.
struct TAround {
    std::int8_t Cell[4];
    int Count;
};

// What a slide of each tile changes, for every tile and cell: computed once for the process.
struct TMoveTables {
    // By orientation (0 straight, 1 reflected) and tile: the slot of the tile's group (0 to 5)
    // and the tile's part of that slot's index in each cell.
    std::uint8_t Slot[2][CellCount];
    // Each tile of a group owns four bits of the index, so parts add without carrying, and a slide
    // subtracts the old part and adds the new one.
    std::uint32_t Part[2][CellCount][CellCount];
    std::int8_t Manhattan[CellCount][CellCount];
    TAround Around[CellCount];

    TMoveTables() {
        // The empty cell gets no distance: counting it could push the estimate above the moves
        // really left.
        for (int tile = 1; tile < CellCount; ++tile) {
            for (int cell = 0; cell < CellCount; ++cell) {
                // Tile t belongs in cell t - 1. Tile 6 has home 5, row 1 and column 1, so in cell
                // 3 it is 2 columns and 1 row away, a distance of 3.
                const int home = tile - 1;
                Manhattan[tile][cell] = static_cast<std::int8_t>(std::abs(home % 4 - cell % 4) +
                                                                 std::abs(home / 4 - cell / 4));
            }
        }
        const auto identity = [](int Cell) { return Cell; };
        const auto mirror = [](int Cell) { return MirrorCell(Cell); };
        const auto reflect = [](int Cell) { return TransposeCell(Cell); };
        const auto reflectMirror = [](int Cell) { return MirrorCell(TransposeCell(Cell)); };
        // Reflection renames tiles as well as cells: tile 2, at home in cell 1, plays the part of
        // tile 5, at home in cell 4. The goal then reflects onto itself, which lets the same
        // tables serve both orientations.
        const auto tileOf = [](int Tile) { return TransposeCell(Tile - 1) + 1; };
        const auto group = [&](auto Tiles, int Slot, auto Map, bool Reflected) {
            for (std::size_t i = 0; i < Tiles.size(); ++i) {
                const int tile = Reflected ? tileOf(Tiles[i]) : Tiles[i];
                const int orientation = Reflected ? 1 : 0;
                this->Slot[orientation][tile] = static_cast<std::uint8_t>(Slot);
                for (int cell = 0; cell < CellCount; ++cell) {
                    // A tile's place in its group sets the shift: the third tile, i = 2, in a cell
                    // that maps to 9 adds 9 << 8 = 2304.
                    Part[orientation][tile][cell] = static_cast<std::uint32_t>(Map(cell))
                                                    << (4 * i);
                }
            }
        };
        group(TPatternTables::LeftGroup, 0, identity, false);
        // Mirrored cells let the right group share the left group's six-tile table.
        group(TPatternTables::RightGroup, 1, mirror, false);
        group(TPatternTables::BottomGroup, 2, identity, false);
        // Slots 3 to 5 repeat 0 to 2 for the reflected board, so slot / 3 is the orientation and
        // slot % 3 == 2 marks the three-tile table.
        group(TPatternTables::LeftGroup, 3, reflect, true);
        group(TPatternTables::RightGroup, 4, reflectMirror, true);
        group(TPatternTables::BottomGroup, 5, reflect, true);

        for (int cell = 0; cell < CellCount; ++cell) {
            TAround& around = Around[cell];
            around.Count = 0;
            const int column = cell % 4;
            if (cell >= 4)
                around.Cell[around.Count++] = static_cast<std::int8_t>(cell - 4);
            if (column > 0)
                around.Cell[around.Count++] = static_cast<std::int8_t>(cell - 1);
            if (column < 3)
                around.Cell[around.Count++] = static_cast<std::int8_t>(cell + 1);
            if (cell < 12)
                around.Cell[around.Count++] = static_cast<std::int8_t>(cell + 4);
        }
    }
};

const TMoveTables& Moves() {
    // A local static is initialised once even if several threads arrive together.
    static const TMoveTables tables;
    return tables;
}

// Two four-bit entries share a byte, the even index in the low half: index 6 reads byte 3
// unshifted, index 7 the same byte shifted by 4.
inline int Entry(const std::uint8_t* Table, std::uint32_t Index) {
    return (Table[Index >> 1] >> ((Index & 1) << 2)) & 15;
}

// Nodes between two polls. A larger value makes a break or a node limit take effect later; a
// smaller one costs more atomic reads.
constexpr std::uint64_t PollEvery = 4096;
// The length of a collected beginning, and so the depth at which the workers' searches start.
constexpr int Split = 10;

} // namespace

// What the threads of one shared pass have in common. It lives on SearchShared's stack, which is
// sound because every thread is joined before that returns.
struct TSolver4::TShared {
    std::vector<std::array<std::int8_t, Split>> Frontier; // written before the threads start
    // Each fetch_add claims one path for one worker; a value at or past the list's size means none
    // is left.
    std::atomic<std::size_t> Next{0};
    // Set under Lock but read by Poll without it, hence atomic.
    std::atomic<bool> Found{false};
    std::mutex Lock; // guards what follows
    int NextBound = INT_MAX;
    int Length = 0;
    // No 4x4 board needs more than 80 moves, and the bound never passes the shortest length, so 96
    // entries are enough.
    int Path[96] = {};
};

TSolver4::TSolver4(const TPatternTables& Tables) : Tables(Tables) {
    Moves();
}

// Rebuilds the whole position from Cells, which must already be a valid 4x4 arrangement as nothing
// is checked here.
void TSolver4::Reset(std::span<const int> Cells) {
    const TMoveTables& m = Moves();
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
        for (int orientation = 0; orientation < 2; ++orientation) {
            Index[m.Slot[orientation][tile]] += m.Part[orientation][tile][cell];
        }
    }
    ExcessSum[0] = ExcessSum[1] = 0;
    for (int slot = 0; slot < 6; ++slot) {
        const std::uint8_t* table = slot % 3 == 2 ? Tables.Three().Data() : Tables.Six().Data();
        // The entry is what the group needs beyond Manhattan distance, counted in pairs of moves;
        // the estimates double it.
        Excess[slot] = Entry(table, Index[slot]);
        ExcessSum[slot / 3] += Excess[slot];
    }
}

// Both orientations cover the same tiles, so their sums may not be added; the larger one is taken.
// Manhattan 30 with sums 3 and 5 gives 30 + 2 * 5 = 40. A second solver does the work, leaving
// this one's position alone.
int TSolver4::Estimate(std::span<const int> Cells) const {
    TSolver4 copy(Tables);
    copy.Reset(Cells);
    return copy.Manhattan + 2 * std::max(copy.ExcessSum[0], copy.ExcessSum[1]);
}

void TSolver4::Poll() {
    NextPoll = Nodes + PollEvery;
    // Workers add to one counter, so each publishes only the nodes since its last poll; a search
    // on its own stores its total.
    if (Limits.Progress && Shared) {
        Limits.Progress->Nodes.fetch_add(Nodes - Published, std::memory_order_relaxed);
        Published = Nodes;
    } else if (Limits.Progress) {
        Limits.Progress->Nodes.store(Nodes, std::memory_order_relaxed);
    }
    // Any of these sets Stopped, which unwinds every level of Search; for a worker, another's
    // success is also a reason.
    if ((Limits.Break && Limits.Break->load(std::memory_order_relaxed)) ||
        (Limits.MaxNodes != 0 && Nodes >= Limits.MaxNodes) ||
        (Shared && Shared->Found.load(std::memory_order_relaxed))) {
        Stopped = true;
    }
}

// Makes one slide with no bound test and no undo, for replaying a beginning already accepted. From
// must be next to the empty cell.
void TSolver4::Slide(int From) {
    const TMoveTables& m = Moves();
    const int tile = Board[From];
    Manhattan += m.Manhattan[tile][Blank] - m.Manhattan[tile][From];
    for (int orientation = 0; orientation < 2; ++orientation) {
        const int slot = m.Slot[orientation][tile];
        Index[slot] += m.Part[orientation][tile][Blank] - m.Part[orientation][tile][From];
        const int excess =
            Entry(slot % 3 == 2 ? Tables.Three().Data() : Tables.Six().Data(), Index[slot]);
        ExcessSum[orientation] += excess - Excess[slot];
        Excess[slot] = excess;
    }
    Board[Blank] = static_cast<std::uint8_t>(tile);
    Board[From] = 0;
    // Changed last, since the lines above still need the old empty cell.
    Blank = From;
}

// One thread's part of a shared iteration: paths from the list until it is empty or some thread
// has found the goal.
void TSolver4::Work(std::span<const int> Cells, TShared& Shared) {
    this->Shared = &Shared;
    Nodes = 0;
    Published = 0;
    // Zero makes the first Search poll at once, so a worker starting late notices a break or a
    // found goal.
    NextPoll = 0;
    Stopped = false;
    NextBound = INT_MAX;
    while (!Stopped) {
        const std::size_t next = Shared.Next.fetch_add(1);
        if (next >= Shared.Frontier.size()) {
            break;
        }
        Reset(Cells);
        int cameFrom = -1;
        // Afterwards cameFrom is the empty cell before the tenth slide, so Search does not begin
        // by undoing it.
        for (int depth = 0; depth < Split; ++depth) {
            cameFrom = Blank;
            Path[depth] = Shared.Frontier[next][static_cast<std::size_t>(depth)];
            Slide(Path[depth]);
        }
        if (Search(Split, cameFrom)) {
            const std::lock_guard<std::mutex> hold(Shared.Lock);
            // The first finder's path is kept. Others in the same pass are no shorter, since a
            // shorter one would have been found under an earlier bound.
            if (!Shared.Found.exchange(true)) {
                Shared.Length = Length;
                std::copy(Path, Path + Length, Shared.Path);
            }
            break;
        }
    }
    // Publishes the nodes counted since the last poll, which the shared counter would otherwise
    // miss.
    if (Limits.Progress) {
        Limits.Progress->Nodes.fetch_add(Nodes - Published, std::memory_order_relaxed);
    }
    const std::lock_guard<std::mutex> hold(Shared.Lock);
    Shared.NextBound = std::min(Shared.NextBound, NextBound);
}

// One iteration on Limits.Threads threads. The paths to depth Split are collected first, by the
// same search that stops there; the positions on them are counted once, there.
bool TSolver4::SearchShared(std::span<const int> Cells) {
    TShared shared;
    Collect = &shared;
    SplitDepth = Split;
    // With Collect set, a path that reaches ten moves within the bound is stored instead of
    // followed.
    const bool found = Search(0, -1);
    SplitDepth = -1;
    Collect = nullptr;
    // A solution of ten moves or fewer turns up while collecting, and then no threads are started.
    if (found || Stopped) {
        return found;
    }
    if (Limits.Progress) {
        // Stored before the workers start, because they add to this value.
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
    // The caller's thread works too, so Threads = 4 starts three more.
    workers[0]->Work(Cells, shared);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::unique_ptr<TSolver4>& worker : workers) {
        Nodes += worker->Nodes;
    }
    // Cut-offs from the collecting search and from the workers both count; dropping either could
    // raise the bound past a shorter solution.
    NextBound = std::min(NextBound, shared.NextBound);
    // A worker may have stopped only because another found the goal, so the break flag itself is
    // asked.
    Stopped = Limits.Break && Limits.Break->load(std::memory_order_relaxed);
    if (shared.Found) {
        Length = shared.Length;
        std::copy(shared.Path, shared.Path + Length, Path);
        return true;
    }
    return false;
}

// Depth: moves made so far; CameFrom: the empty cell's previous cell, whose slide back is never
// worth trying. True once Path holds a solution of Depth + 1 or more moves (SolutionLength).
bool TSolver4::Search(int Depth, int CameFrom) {
    if (Nodes >= NextPoll) {
        Poll();
        if (Stopped) {
            return false;
        }
    }
    const TMoveTables& m = Moves();
    const std::uint8_t* six = Tables.Six().Data();
    const std::uint8_t* three = Tables.Three().Data();
    const TAround& around = m.Around[Blank];
    // The children's straight entries are fetched from memory together, not one after another.
    for (int k = 0; k < around.Count; ++k) {
        const int from = around.Cell[k];
        const int tile = Board[from];
        const int slot = m.Slot[0][tile];
        const std::uint32_t index = Index[slot] + m.Part[0][tile][Blank] - m.Part[0][tile][from];
        __builtin_prefetch((slot == 2 ? three : six) + (index >> 1));
    }
    for (int k = 0; k < around.Count; ++k) {
        const int from = around.Cell[k];
        if (from == CameFrom) {
            continue;
        }
        const int tile = Board[from];
        const int blank = Blank;
        const int manhattan = Manhattan + m.Manhattan[tile][blank] - m.Manhattan[tile][from];
        ++Nodes;

        const int slot0 = m.Slot[0][tile];
        const std::uint32_t index0 = Index[slot0] + m.Part[0][tile][blank] - m.Part[0][tile][from];
        const int excess0 = Entry(slot0 == 2 ? three : six, index0);
        const int sum0 = ExcessSum[0] - Excess[slot0] + excess0;
        // A lower bound on any solution through this child. At Depth 9 with manhattan 30 and sum0
        // 4 it is 10 + 30 + 8 = 48; under a Bound of 46 the child is cut and 48 is offered as the
        // next bound.
        const int f0 = Depth + 1 + manhattan + 2 * sum0;
        if (f0 > Bound) {
            // The reflected estimate might be higher, but it is not read here. The lower figure
            // can cost an extra pass, never a missed solution.
            NextBound = std::min(NextBound, f0);
            continue;
        }
        const int slot1 = m.Slot[1][tile];
        const std::uint32_t index1 = Index[slot1] + m.Part[1][tile][blank] - m.Part[1][tile][from];
        const int excess1 = Entry(slot1 == 5 ? three : six, index1);
        const int sum1 = ExcessSum[1] - Excess[slot1] + excess1;
        const int f1 = Depth + 1 + manhattan + 2 * sum1;
        if (f1 > Bound) {
            NextBound = std::min(NextBound, f1);
            continue;
        }
        Path[Depth] = from;
        // All tiles are home. This comes before the split test, so a solution of exactly ten moves
        // is returned, not collected.
        if (manhattan == 0) {
            Length = Depth + 1;
            return true;
        }
        // SplitDepth is -1 outside collecting and never matches. The position has not changed yet,
        // so leaving here needs no undo.
        if (Depth + 1 == SplitDepth) {
            Collect->Frontier.emplace_back();
            std::copy(Path, Path + Split, Collect->Frontier.back().begin());
            continue;
        }

        // The slide touches one slot in each orientation, so these values and Manhattan are all
        // the undo needs besides the two cells.
        const int oldExcess0 = Excess[slot0];
        const int oldExcess1 = Excess[slot1];
        const std::uint32_t oldIndex0 = Index[slot0];
        const std::uint32_t oldIndex1 = Index[slot1];
        const int oldManhattan = Manhattan;
        Board[blank] = static_cast<std::uint8_t>(tile);
        Board[from] = 0;
        Blank = from;
        Manhattan = manhattan;
        Index[slot0] = index0;
        Index[slot1] = index1;
        Excess[slot0] = excess0;
        Excess[slot1] = excess1;
        ExcessSum[0] = sum0;
        ExcessSum[1] = sum1;

        // Success returns without undoing, so the position is no longer the start's; Reset must
        // run before another search.
        if (Search(Depth + 1, blank)) {
            return true;
        }

        ExcessSum[0] += oldExcess0 - excess0;
        ExcessSum[1] += oldExcess1 - excess1;
        Excess[slot0] = oldExcess0;
        Excess[slot1] = oldExcess1;
        Index[slot0] = oldIndex0;
        Index[slot1] = oldIndex1;
        Manhattan = oldManhattan;
        Board[from] = static_cast<std::uint8_t>(tile);
        Board[blank] = 0;
        Blank = blank;
        // Tested after the undo, so a stopped search still hands back the position it was given.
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
    // Poll and SearchShared read the member, which the parameter of the same name hides in this
    // method.
    this->Limits = Limits;
    Reset(Cells);
    Nodes = 1;
    NextPoll = 0;
    Stopped = false;
    Length = 0;
    // No solution is shorter than this estimate, so starting here skips none.
    Bound = Manhattan + 2 * std::max(ExcessSum[0], ExcessSum[1]);
    // A start at the goal skips the loop and is solved with no cells.
    bool found = Manhattan == 0;
    std::uint64_t last = 0; // positions of the last iteration searched on one thread
    while (!found) {
        if (Limits.Progress) {
            Limits.Progress->Bound.store(Bound, std::memory_order_relaxed);
        }
        NextBound = INT_MAX;
        // Splitting pays only for long passes. A shared pass leaves last as it was, so the later
        // ones are shared too; a node limit keeps the search on one thread.
        if (Limits.Threads > 1 && Limits.MaxNodes == 0 && last >= Limits.ShareFrom) {
            found = SearchShared(Cells);
        } else {
            const std::uint64_t before = Nodes;
            found = Search(0, -1);
            last = Nodes - before;
        }
        // A stopped pass has not seen all its cut-offs, so its NextBound may be too high to use.
        if (Stopped || NextBound == INT_MAX) {
            break;
        }
        // A slide changes Manhattan by one and the depth by one, so estimates keep their parity: a
        // bound of 40 is followed by 42 or more.
        Bound = NextBound;
    }
    if (Limits.Progress) {
        Limits.Progress->Nodes.store(Nodes, std::memory_order_relaxed);
    }
    result.Nodes = Nodes;
    // A path found just as a break arrives still counts as Solved.
    if (found) {
        result.Status = TSearchStatus::Solved;
        result.Cells.assign(Path, Path + Length);
    } else {
        // Without a break, the node limit is what ended the search.
        const bool broken = Limits.Break && Limits.Break->load(std::memory_order_relaxed);
        result.Status = broken ? TSearchStatus::Broken : TSearchStatus::OverLimit;
    }
    return result;
}
