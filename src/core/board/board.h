// A position of the sliding puzzle on a square board of width 3 to 5, and the rules of its slides.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

enum class TArrow : std::uint8_t { Up, Down, Left, Right };

// The cells beside one cell: above, left, right and below, in that order. It is the order of the
// 3x3 engine's moves, so a walk drawn from the same numbers takes the same slides there.
struct TNeighbours {
    std::array<std::int8_t, 4> Cell{};
    int Count = 0;
    const std::int8_t* begin() const { return Cell.data(); }
    const std::int8_t* end() const { return Cell.data() + Count; }
};

// A and B are cells of a board of Width and share a side.
bool Adjacent(int Width, int A, int B);
// The cells beside Cell on a board of Width; none for a cell or width off the board.
TNeighbours Neighbours(int Width, int Cell);

class TBoard final {
public:
    static constexpr int MinWidth = 3;
    static constexpr int MaxWidth = 5;
    static constexpr int MaxCells = MaxWidth * MaxWidth;

    // Tiles 1 to Width²-1 row by row and the empty cell last. Throws std::invalid_argument for a
    // width outside MinWidth to MaxWidth.
    static TBoard Goal(int Width);
    // The board whose cells, row by row, are Values; none unless Width is in range and Values
    // holds each of 0 to Width²-1 once.
    static std::optional<TBoard> FromCells(int Width, std::span<const int> Values);

    int Width() const { return BoardWidth; }
    int Size() const { return BoardWidth * BoardWidth; }
    // Row by row from the top left: cell = Width × row + column. 0 is the empty cell; tile v's
    // home is cell v - 1.
    std::span<const std::uint8_t> Cells() const {
        return {Values.data(), static_cast<std::size_t>(Size())};
    }
    int At(int Cell) const { return Values[static_cast<std::size_t>(Cell)]; }
    int Blank() const { return BlankCell; }
    bool IsGoal() const;
    // The cells whose tile can slide into the empty cell.
    TNeighbours Slides() const { return Neighbours(BoardWidth, BlankCell); }
    // The cell whose tile Arrow slides into the empty cell, or -1 at an edge: Up lifts the tile
    // below the empty cell, Down lowers the one above, Left pushes the one on its right and Right
    // the one on its left.
    int ArrowSource(TArrow Arrow) const;
    // The board after the tile in Cell slides into the empty cell; none unless they share a side.
    std::optional<TBoard> AfterSlide(int Cell) const;
    // The same slide made in place, for a slide already checked (a game's undo, redo and
    // replay): on every slide the window makes, a copy of the board would show.
    void SlideKnown(int Cell) {
        assert(Adjacent(BoardWidth, Cell, BlankCell));
        std::swap(Values[static_cast<std::size_t>(Cell)], Values[BlankCell]);
        BlankCell = static_cast<std::uint8_t>(Cell);
    }
    // Pairs of tiles in the wrong order, read row by row; the empty cell is not a tile.
    int Inversions() const;
    // The goal can be reached by slides.
    bool Solvable() const;
    bool operator==(const TBoard&) const = default;

private:
    explicit TBoard(int Width);

    std::array<std::uint8_t, MaxCells> Values{}; // cells past Size() stay 0
    std::uint8_t BoardWidth = MinWidth;
    std::uint8_t BlankCell = 0;
};

// The boards after each slide of Cells in turn from Start (cells as TBoard::AfterSlide takes them,
// each a slide that can be made): a solution's steps, a game's replay. The last is where they end.
std::vector<TBoard> BoardsAfter(const TBoard& Start, std::span<const int> Cells);
// The tiles that the slides of Cells move, in order, from Start.
std::vector<int> TilesOf(const TBoard& Start, std::span<const int> Cells);

// A board drawn uniformly among all the solvable boards of Width.
TBoard DrawSolvable(int Width, std::mt19937& Generator);
// The board after Slides random slides from Start, each uniform among the slides there.
TBoard Shuffle(const TBoard& Start, int Slides, std::mt19937& Generator);
