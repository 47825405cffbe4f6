// The 5x5 reduction: row and column by breadth-first searches over the few tiles being placed,
// then the rest as a 4x4 board (or, when that search would be long, as a 3x3 one).
#include "solver5.h"

#include <algorithm>

#include "distance.h"

namespace {

constexpr int Width = 5;
constexpr int Cells = Width * Width;
constexpr std::uint64_t QuickNodes = 1000000; // about 30 ms: the answer stays well under 100 ms

struct TState {
    int Blank;
    std::array<int, 3> At;
};

// The fewest slides that bring Tiles (at most three) home, never moving a tile in a Fixed cell;
// the other tiles count only as obstacles that cost a move. Slides are applied to Board and
// appended to Path. False if no such slides exist (a tile walled in).
bool Place(TBoard& Board, const std::vector<int>& Tiles, std::uint32_t Fixed,
           std::vector<int>& Path) {
    const int k = static_cast<int>(Tiles.size());
    const auto encode = [&](const TState& S) {
        std::uint32_t code = 0;
        for (int i = k - 1; i >= 0; --i) {
            code = code * Cells + static_cast<std::uint32_t>(S.At[static_cast<std::size_t>(i)]);
        }
        return code * Cells + static_cast<std::uint32_t>(S.Blank);
    };
    const auto decode = [&](std::uint32_t Code) {
        TState s{static_cast<int>(Code % Cells), {}};
        Code /= Cells;
        for (int i = 0; i < k; ++i) {
            s.At[static_cast<std::size_t>(i)] = static_cast<int>(Code % Cells);
            Code /= Cells;
        }
        return s;
    };
    std::uint32_t size = Cells;
    for (int i = 0; i < k; ++i) {
        size *= Cells;
    }
    TState start{Board.Blank(), {}};
    for (int cell = 0; cell < Cells; ++cell) {
        const auto tile = std::find(Tiles.begin(), Tiles.end(), Board.At(cell));
        if (tile != Tiles.end()) {
            start.At[static_cast<std::size_t>(tile - Tiles.begin())] = cell;
        }
    }
    // For each state reached: the cell the empty cell came from, or Cells for the start.
    std::vector<std::int8_t> from(size, -1);
    std::vector<std::uint32_t> queue = {encode(start)};
    from[queue[0]] = Cells;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const TState s = decode(queue[head]);
        bool home = true;
        for (int i = 0; i < k; ++i) {
            home =
                home && s.At[static_cast<std::size_t>(i)] == Tiles[static_cast<std::size_t>(i)] - 1;
        }
        if (home) {
            std::vector<int> cells;
            for (std::uint32_t code = queue[head]; from[code] != Cells;) {
                TState t = decode(code);
                const int previous = from[code];
                cells.push_back(t.Blank); // the tile in this cell slid into the empty one
                for (int& at : t.At) {
                    at = at == previous ? t.Blank : at;
                }
                t.Blank = previous;
                code = encode(t);
            }
            for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
                Board.SlideKnown(*cell);
                Path.push_back(*cell);
            }
            return true;
        }
        for (const int next : Neighbours(Width, s.Blank)) {
            if (Fixed >> next & 1) {
                continue;
            }
            TState t = s;
            for (int i = 0; i < k; ++i) {
                int& at = t.At[static_cast<std::size_t>(i)];
                at = at == next ? s.Blank : at;
            }
            t.Blank = next;
            const std::uint32_t code = encode(t);
            if (from[code] == -1) {
                from[code] = static_cast<std::int8_t>(s.Blank);
                queue.push_back(code);
            }
        }
    }
    return false;
}

// Row Offset from column Offset on, then column Offset below it, in groups of at most three
// tiles; the last two of a line go together, since the corner tile can only come home beside
// its neighbour.
bool PlaceRowAndColumn(TBoard& Board, int Offset, std::uint32_t& Fixed, std::vector<int>& Path) {
    const auto line = [&](std::vector<int> Tiles) {
        while (!Tiles.empty()) {
            const std::size_t take = Tiles.size() <= 3 ? Tiles.size() : Tiles.size() == 4 ? 2 : 3;
            const std::vector<int> group(Tiles.begin(), Tiles.begin() + static_cast<long>(take));
            if (!Place(Board, group, Fixed, Path)) {
                return false;
            }
            for (const int tile : group) {
                Fixed |= 1u << (tile - 1);
            }
            Tiles.erase(Tiles.begin(), Tiles.begin() + static_cast<long>(take));
        }
        return true;
    };
    std::vector<int> row, column;
    for (int c = Offset; c < Width; ++c) {
        row.push_back(Offset * Width + c + 1);
    }
    for (int r = Offset + 1; r < Width; ++r) {
        column.push_back(r * Width + Offset + 1);
    }
    return line(row) && line(column);
}

// The square of Side cells at the lower right, renumbered as a board of its own.
std::vector<int> Corner(const TBoard& Board, int Side) {
    const int offset = Width - Side;
    std::vector<int> cells;
    for (int r = offset; r < Width; ++r) {
        for (int c = offset; c < Width; ++c) {
            const int tile = Board.At(r * Width + c);
            cells.push_back(tile == 0 ? 0
                                      : ((tile - 1) / Width - offset) * Side + (tile - 1) % Width -
                                            offset + 1);
        }
    }
    return cells;
}

int FromCorner(int Cell, int Side) {
    const int offset = Width - Side;
    return (Cell / Side + offset) * Width + Cell % Side + offset;
}

// The 3x3 distance table gives each slide that brings the board one move closer.
std::vector<int> SolveThree(const std::vector<int>& Cells) {
    const TDistanceTable& table = TDistanceTable::Get();
    TCells cells{};
    std::copy(Cells.begin(), Cells.end(), cells.begin());
    std::vector<int> path;
    for (int moves = table.Distance(cells); moves > 0; --moves) {
        const int blank =
            static_cast<int>(std::find(cells.begin(), cells.end(), 0) - cells.begin());
        for (const int next : Neighbours(3, blank)) {
            TCells after = cells;
            std::swap(after[static_cast<std::size_t>(next)],
                      after[static_cast<std::size_t>(blank)]);
            if (table.Distance(after) == moves - 1) {
                cells = after;
                path.push_back(next);
                break;
            }
        }
    }
    return path;
}

} // namespace

TSearchResult SolveFive(const TBoard& Start, const TPatternTables& Tables,
                        const TSearchLimits& Limits) {
    TSearchResult result;
    if (!Start.Solvable()) {
        result.Status = TSearchStatus::Unsolvable;
        return result;
    }
    TBoard board = Start;
    std::uint32_t fixed = 0;
    if (!PlaceRowAndColumn(board, 0, fixed, result.Cells)) {
        result.Status = TSearchStatus::Unsolvable;
        return result;
    }
    TSearchLimits quick = Limits;
    quick.MaxNodes = Limits.MaxNodes != 0 ? Limits.MaxNodes : QuickNodes;
    TSolver4 solver(Tables);
    TSearchResult rest = solver.Solve(Corner(board, 4), quick);
    result.Nodes = rest.Nodes;
    if (rest.Status == TSearchStatus::Broken) {
        result.Status = TSearchStatus::Broken;
        result.Cells.clear();
        return result;
    }
    if (rest.Status == TSearchStatus::Solved) {
        for (const int cell : rest.Cells) {
            result.Cells.push_back(FromCorner(cell, 4));
        }
        result.Status = TSearchStatus::Solved;
        return result;
    }
    if (!PlaceRowAndColumn(board, 1, fixed, result.Cells)) {
        result.Status = TSearchStatus::Unsolvable;
        return result;
    }
    for (const int cell : SolveThree(Corner(board, 3))) {
        result.Cells.push_back(FromCorner(cell, 3));
    }
    result.Status = TSearchStatus::Solved;
    return result;
}
