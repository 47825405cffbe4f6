// Beam searches on the 5x5 board. Each keeps, layer by layer, the positions nearest to having the
// first row and column home by the frame's tables, the other tiles' tables breaking ties and
// more: a frame placed without scattering the rest leaves a shorter 4x4. The frames found in the
// first layers that have any are ranked by their length plus the 4x4 tables' bound on the rest,
// and the best few rests solved optimally. The best answer so far bounds what is worth solving.
#include "anytime5.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "pattern5.h"
#include "solver4.h"
#include "solver5.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int Width = 5;
constexpr int CellCount = 25;
constexpr int Slots = 7;
// A layer's score: ten times the frame's bound plus this many times the rest's, so the frame
// leads and the rest decides among frames alike. (3 and 8 gave answers a move longer on average.)
constexpr int RestWeight = 5;
// Layers searched past the first that places the frame, and rests solved of each beam's frames:
// frames a few moves longer often leave a rest shorter by more (past the first layer, 2 layers
// gave answers 2.1 moves longer on average within half a second, 4 1.6, 10 0.4, 24 0.1).
constexpr int MoreLayers = 16;
constexpr int RestsSolved = 8;
// Each rest's 4x4 search: a hard rest is left for another frame rather than waited for.
constexpr std::uint64_t RestNodes = 300000;
constexpr int FirstWidth = 256;

constexpr int Transpose(int Cell) {
    return Cell % Width * Width + Cell / Width;
}

constexpr std::uint32_t Power(int Exponent) {
    std::uint32_t power = 1;
    for (int i = 0; i < Exponent; ++i) {
        power *= CellCount;
    }
    return power;
}

constexpr bool InFrame(int Tile) {
    return Tile >= 1 && (Tile <= Width || (Tile - 1) % Width == 0);
}

// For every tile: its slots (up to two: frame tiles are read on the board and on its reflection)
// and its part of each slot's index in every cell.
struct TMoveTables {
    std::int8_t Slot[CellCount][2] = {};
    std::uint32_t Part[CellCount][2][CellCount] = {};
    std::int8_t Manhattan[CellCount][CellCount] = {};

    constexpr TMoveTables() {
        for (int tile = 0; tile < CellCount; ++tile) {
            Slot[tile][0] = Slot[tile][1] = -1;
            for (int cell = 0; cell < CellCount; ++cell) {
                const int home = tile - 1;
                const int dc = home % Width - cell % Width, dr = home / Width - cell / Width;
                Manhattan[tile][cell] = static_cast<std::int8_t>(
                    tile == 0 ? 0 : (dc < 0 ? -dc : dc) + (dr < 0 ? -dr : dr));
            }
        }
        // Slot, the group's tiles as its table knows them, and whether it reads the reflection.
        const auto group = [this](int GroupSlot, const auto& Tiles, bool Reflected) {
            for (std::size_t i = 0; i < Tiles.size(); ++i) {
                const int tile = Reflected ? Transpose(Tiles[i] - 1) + 1 : Tiles[i];
                const int which = Slot[tile][0] < 0 ? 0 : 1;
                Slot[tile][which] = static_cast<std::int8_t>(GroupSlot);
                for (int cell = 0; cell < CellCount; ++cell) {
                    Part[tile][which][cell] =
                        static_cast<std::uint32_t>(Reflected ? Transpose(cell) : cell) *
                        Power(static_cast<int>(i));
                }
            }
        };
        group(0, TPatternTables5::RowGroup, false);
        group(1, TPatternTables5::RowRestGroup, true);
        group(2, TPatternTables5::RowGroup, true);
        group(3, TPatternTables5::RowRestGroup, false);
        group(4, TPatternTables5::UpperGroup, false);
        group(5, TPatternTables5::UpperGroup, true);
        group(6, TPatternTables5::DiagonalGroup, false);
    }
};

constexpr TMoveTables Moves;

inline int Entry(const std::uint8_t* Table, std::uint32_t Index) {
    return (Table[Index >> 1] >> ((Index & 1) << 2)) & 15;
}

struct TState {
    std::array<std::uint8_t, CellCount> Cells;
    std::uint8_t Blank;
    std::uint8_t From; // the cell the empty cell came from, where a slide back would go
    std::int32_t Link; // the position's entry in the beam's history, -1 for the start
    std::array<std::uint32_t, Slots> Index;
    std::array<std::uint8_t, Slots> Excess;
    int FrameManhattan;
    int RestManhattan;

    int Frame() const {
        return FrameManhattan + 2 * std::max(Excess[0] + Excess[1], Excess[2] + Excess[3]);
    }
    int Rest() const { return RestManhattan + 2 * (Excess[4] + Excess[5] + Excess[6]); }
};

struct TKey {
    std::uint64_t High, Low;
    bool operator==(const TKey&) const = default;
};

TKey KeyOf(const TState& State) {
    TKey key{0, 0};
    for (int cell = 0; cell < 12; ++cell) {
        key.High = key.High << 5 | State.Cells[static_cast<std::size_t>(cell)];
    }
    for (int cell = 12; cell < CellCount; ++cell) {
        key.Low = key.Low << 5 | State.Cells[static_cast<std::size_t>(cell)];
    }
    return key;
}

// The positions of one layer, so that two ways to one position keep only one.
class TLayerSet {
public:
    void Clear(std::size_t Expected) {
        std::size_t size = 1024;
        while (size < 2 * Expected) {
            size *= 2;
        }
        if (Keys.size() != size) {
            Keys.assign(size, {});
            Stamps.assign(size, 0);
            Stamp = 0;
        }
        if (++Stamp == 0) {
            std::fill(Stamps.begin(), Stamps.end(), 0);
            Stamp = 1;
        }
    }
    // False if Key was there already.
    bool Insert(const TKey& Key) {
        const std::size_t mask = Keys.size() - 1;
        std::size_t at = static_cast<std::size_t>((Key.High * 0x9E3779B97F4A7C15ull) ^
                                                  (Key.Low * 0xC2B2AE3D27D4EB4Full) >> 7) &
                         mask;
        while (Stamps[at] == Stamp) {
            if (Keys[at] == Key) {
                return false;
            }
            at = (at + 1) & mask;
        }
        Stamps[at] = Stamp;
        Keys[at] = Key;
        return true;
    }

private:
    std::vector<TKey> Keys;
    std::vector<std::uint32_t> Stamps;
    std::uint32_t Stamp = 0;
};

std::vector<int> CornerOf(const std::array<std::uint8_t, CellCount>& Cells) {
    std::vector<int> rest;
    for (int row = 1; row < Width; ++row) {
        for (int column = 1; column < Width; ++column) {
            const int tile = Cells[static_cast<std::size_t>(row * Width + column)];
            rest.push_back(tile == 0 ? 0 : ((tile - 1) / Width - 1) * 4 + (tile - 1) % Width);
        }
    }
    return rest;
}

int FromCorner(int Cell) {
    return (Cell / 4 + 1) * Width + Cell % 4 + 1;
}

// The cells beside each cell, as the empty cell's moves go; made by the compiler.
struct TAround {
    std::array<std::int8_t, 4> Cell{};
    int Count = 0;
};

constexpr std::array<TAround, CellCount> MakeAround() {
    std::array<TAround, CellCount> around{};
    for (int cell = 0; cell < CellCount; ++cell) {
        TAround& a = around[static_cast<std::size_t>(cell)];
        const auto add = [&a](int To) {
            a.Cell[static_cast<std::size_t>(a.Count++)] = static_cast<std::int8_t>(To);
        };
        if (cell >= Width) {
            add(cell - Width);
        }
        if (cell % Width > 0) {
            add(cell - 1);
        }
        if (cell % Width < Width - 1) {
            add(cell + 1);
        }
        if (cell < CellCount - Width) {
            add(cell + Width);
        }
    }
    return around;
}

constexpr std::array<TAround, CellCount> Around = MakeAround();

class TFiveSearch {
public:
    TFiveSearch(const TBoard& Start, const TPatternTables& Tables, const TFiveOptions& Options)
        : Start(Start), Tables(Tables), Five(Tables.FiveBoard()), Options(Options), Rest(Tables),
          Began(TClock::now()), Deadline(Options.Budget - Options.Budget / 50) {
        const std::uint8_t* row = Five.Row().Data();
        const std::uint8_t* rowRest = Five.RowRest().Data();
        const std::uint8_t* upper = Five.Upper().Data();
        SlotTable = {row, rowRest, row, rowRest, upper, upper, Five.Diagonal().Data()};
    }

    TFiveResult Run();

private:
    bool Stopped() {
        if (Options.Break && Options.Break->load(std::memory_order_relaxed)) {
            Halted = true;
        } else if (Options.Budget.count() > 0 && TClock::now() - Began >= Deadline) {
            Halted = true;
        }
        return Halted;
    }
    void Offer(std::vector<int> Cells);
    void Beam(int BeamWidth);
    TState Root() const;
    // The history keeps only the positions a layer kept: a child's Link is its parent's until
    // then.
    std::int32_t Keep(const TState& Child) {
        Parent.push_back(Child.Link);
        Slid.push_back(Child.Blank);
        return static_cast<std::int32_t>(Parent.size() - 1);
    }
    void Publish() {
        if (Options.Progress) {
            Options.Progress->Nodes.store(Nodes, std::memory_order_relaxed);
        }
    }

    const TBoard& Start;
    const TPatternTables& Tables;
    const TPatternTables5& Five;
    const TFiveOptions& Options;
    TSolver4 Rest;
    const TClock::time_point Began;
    // The search stops a little before its budget: what runs after the last look at the clock
    // (a layer's end, a rest's search) takes a few milliseconds.
    const std::chrono::nanoseconds Deadline;
    std::array<const std::uint8_t*, Slots> SlotTable{};
    TFiveResult Result;
    std::uint64_t Nodes = 0;
    bool Halted = false;
    // The beam's history: for each position kept, its parent's entry and the cell slid.
    std::vector<std::int32_t> Parent;
    std::vector<std::uint8_t> Slid;
    TLayerSet Seen;
};

void TFiveSearch::Offer(std::vector<int> Cells) {
    if (!Result.Best.Cells.empty() && Cells.size() >= Result.Best.Cells.size()) {
        return;
    }
    Result.Status = TSearchStatus::Solved;
    Result.Best.Cells = std::move(Cells);
    Result.Best.Proved = static_cast<int>(Result.Best.Cells.size()) == Result.LowerBound;
    if (Options.Progress) {
        Options.Progress->Bound.store(static_cast<int>(Result.Best.Cells.size()),
                                      std::memory_order_relaxed);
    }
    if (Options.Better) {
        Options.Better(Result.Best);
    }
}

TState TFiveSearch::Root() const {
    TState state{};
    state.Index.fill(0);
    state.FrameManhattan = state.RestManhattan = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int tile = Start.At(cell);
        state.Cells[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(tile);
        if (tile == 0) {
            state.Blank = static_cast<std::uint8_t>(cell);
            continue;
        }
        (InFrame(tile) ? state.FrameManhattan : state.RestManhattan) += Moves.Manhattan[tile][cell];
        for (int which = 0; which < 2; ++which) {
            if (const int slot = Moves.Slot[tile][which]; slot >= 0) {
                state.Index[static_cast<std::size_t>(slot)] += Moves.Part[tile][which][cell];
            }
        }
    }
    for (int slot = 0; slot < Slots; ++slot) {
        state.Excess[static_cast<std::size_t>(slot)] =
            static_cast<std::uint8_t>(Entry(SlotTable[static_cast<std::size_t>(slot)],
                                            state.Index[static_cast<std::size_t>(slot)]));
    }
    state.From = CellCount; // none
    state.Link = -1;
    return state;
}

void TFiveSearch::Beam(int BeamWidth) {
    Parent.clear();
    Slid.clear();
    std::vector<TState> layer = {Root()};
    std::vector<TState> children;
    std::vector<std::pair<std::int64_t, std::uint32_t>> ranked; // score and child, in that order
    struct TFrame {
        int Estimate; // moves so far plus the 4x4 tables' bound on the rest
        int Depth;
        std::int32_t Link;
        std::array<std::uint8_t, CellCount> Cells;
    };
    std::vector<TFrame> frames;
    const auto nearer = [](const TFrame& A, const TFrame& B) {
        return A.Estimate != B.Estimate ? A.Estimate < B.Estimate : A.Link < B.Link;
    };
    int firstFrame = -1;
    const int best = static_cast<int>(Result.Best.Cells.size());
    for (int depth = 1; !layer.empty() && depth < best; ++depth) {
        if (firstFrame >= 0 && depth > firstFrame + MoreLayers) {
            break;
        }
        if (Stopped()) {
            return;
        }
        children.clear();
        Seen.Clear(layer.size() * 3);
        for (std::size_t at = 0; at < layer.size(); ++at) {
            // A wide layer takes milliseconds: the budget is looked at within it too.
            if ((at & 1023) == 1023 && Stopped()) {
                return;
            }
            const TState& state = layer[at];
            const int blank = state.Blank;
            const TAround& around = Around[static_cast<std::size_t>(blank)];
            for (int k = 0; k < around.Count; ++k) {
                const int from = around.Cell[static_cast<std::size_t>(k)];
                if (from == state.From) {
                    continue;
                }
                TState child = state;
                const int tile = state.Cells[static_cast<std::size_t>(from)];
                child.Cells[static_cast<std::size_t>(blank)] = static_cast<std::uint8_t>(tile);
                child.Cells[static_cast<std::size_t>(from)] = 0;
                child.Blank = static_cast<std::uint8_t>(from);
                child.From = static_cast<std::uint8_t>(blank);
                if (!Seen.Insert(KeyOf(child))) {
                    continue;
                }
                ++Nodes;
                const int change = Moves.Manhattan[tile][blank] - Moves.Manhattan[tile][from];
                (InFrame(tile) ? child.FrameManhattan : child.RestManhattan) += change;
                for (int which = 0; which < 2; ++which) {
                    if (const int slot = Moves.Slot[tile][which]; slot >= 0) {
                        const auto s = static_cast<std::size_t>(slot);
                        child.Index[s] +=
                            Moves.Part[tile][which][blank] - Moves.Part[tile][which][from];
                        child.Excess[s] =
                            static_cast<std::uint8_t>(Entry(SlotTable[s], child.Index[s]));
                    }
                }
                if (child.Frame() == 0) {
                    firstFrame = firstFrame < 0 ? depth : firstFrame;
                    const int estimate = depth + Rest.Estimate(CornerOf(child.Cells));
                    if (estimate < best) {
                        frames.push_back({estimate, depth, Keep(child), child.Cells});
                    }
                    continue;
                }
                children.push_back(child);
            }
        }
        Publish();
        // Only the few best frames are ever solved: a wide beam's many others go.
        if (frames.size() > 16 * RestsSolved) {
            std::nth_element(frames.begin(), frames.begin() + RestsSolved, frames.end(), nearer);
            frames.resize(RestsSolved);
        }
        ranked.clear();
        for (std::uint32_t i = 0; i < children.size(); ++i) {
            const TState& c = children[i];
            ranked.emplace_back(std::int64_t{10} * c.Frame() + RestWeight * c.Rest(), i);
        }
        if (ranked.size() > static_cast<std::size_t>(BeamWidth)) {
            std::nth_element(ranked.begin(), ranked.begin() + BeamWidth, ranked.end());
            ranked.resize(static_cast<std::size_t>(BeamWidth));
        }
        layer.clear();
        for (const auto& [score, i] : ranked) {
            layer.push_back(children[i]);
            layer.back().Link = Keep(layer.back());
        }
    }

    std::sort(frames.begin(), frames.end(), nearer);
    int solved = 0;
    for (const TFrame& frame : frames) {
        if (solved == RestsSolved || Stopped() ||
            (!Result.Best.Cells.empty() &&
             frame.Estimate >= static_cast<int>(Result.Best.Cells.size()))) {
            break;
        }
        ++solved;
        TSearchLimits limits;
        limits.Break = Options.Break;
        limits.MaxNodes = RestNodes;
        if (Options.Budget.count() > 0) {
            // No rest's search runs past the budget: the 4x4 search evaluates well over 10
            // million positions a second.
            const std::chrono::duration<double> left = Deadline - (TClock::now() - Began);
            limits.MaxNodes = std::min<std::uint64_t>(
                RestNodes, static_cast<std::uint64_t>(std::max(1.0, left.count() * 1e7)));
        }
        const TSearchResult rest = Rest.Solve(CornerOf(frame.Cells), limits);
        Nodes += rest.Nodes;
        Publish();
        if (rest.Status != TSearchStatus::Solved) {
            continue;
        }
        std::vector<int> cells(static_cast<std::size_t>(frame.Depth));
        for (std::int32_t link = frame.Link, at = frame.Depth - 1; link >= 0;
             link = Parent[static_cast<std::size_t>(link)], --at) {
            cells[static_cast<std::size_t>(at)] = Slid[static_cast<std::size_t>(link)];
        }
        for (const int cell : rest.Cells) {
            cells.push_back(FromCorner(cell));
        }
        Offer(std::move(cells));
    }
}

TFiveResult TFiveSearch::Run() {
    if (Start.Width() != Width) {
        Result.Status = TSearchStatus::Malformed;
        return Result;
    }
    if (!Start.Solvable()) {
        Result.Status = TSearchStatus::Unsolvable;
        return Result;
    }
    Result.LowerBound = FiveLowerBound(Start, Tables);
    TSearchLimits quick;
    quick.Break = Options.Break;
    const TSearchResult first = SolveFive(Start, Tables, quick);
    Nodes += first.Nodes;
    if (first.Status != TSearchStatus::Solved) {
        Result.Status = first.Status;
        Result.Nodes = Nodes;
        return Result;
    }
    Offer(first.Cells);
    for (int width = FirstWidth; !Result.Best.Proved; width *= 2) {
        Beam(std::min(width, Options.MaxWidth));
        if (Halted || width >= Options.MaxWidth) {
            break;
        }
    }
    Result.Complete = !Halted;
    Result.Nodes = Nodes;
    Publish();
    return Result;
}

} // namespace

int FiveLowerBound(const TBoard& Start, const TPatternTables& Tables) {
    const std::vector<int> cells(Start.Cells().begin(), Start.Cells().end());
    return Tables.FiveBoard().Estimate(cells);
}

bool ProvedFewest(const TBoard& Start, std::size_t Moves, const TPatternTables& Tables) {
    return static_cast<int>(Moves) == FiveLowerBound(Start, Tables);
}

TFiveResult SearchFive(const TBoard& Start, const TPatternTables& Tables,
                       const TFiveOptions& Options) {
    return TFiveSearch(Start, Tables, Options).Run();
}
