// The rules of a board of any width: neighbours, slides, arrows, parity, the fair draw, the
// shuffle.
#include "board.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <stdexcept>
#include <utility>

static_assert(sizeof(TBoard) <= 32, "a board is copied on every slide");

namespace {

bool InRange(int Width) {
    return Width >= TBoard::MinWidth && Width <= TBoard::MaxWidth;
}

bool OnBoard(int Width, int Cell) {
    return InRange(Width) && Cell >= 0 && Cell < Width * Width;
}

} // namespace

bool Adjacent(int Width, int A, int B) {
    if (!OnBoard(Width, A) || !OnBoard(Width, B)) {
        return false;
    }
    return std::abs(A % Width - B % Width) + std::abs(A / Width - B / Width) == 1;
}

TNeighbours Neighbours(int Width, int Cell) {
    TNeighbours result;
    if (!OnBoard(Width, Cell)) {
        return result;
    }
    const int column = Cell % Width;
    const bool exists[4] = {Cell >= Width, column > 0, column < Width - 1,
                            Cell < Width * (Width - 1)};
    const int offset[4] = {-Width, -1, 1, Width};
    for (int k = 0; k < 4; ++k) {
        if (exists[k]) {
            result.Cell[static_cast<std::size_t>(result.Count++)] =
                static_cast<std::int8_t>(Cell + offset[k]);
        }
    }
    return result;
}

TBoard::TBoard(int Width) : BoardWidth(static_cast<std::uint8_t>(Width)) {
    if (!InRange(Width)) {
        throw std::invalid_argument("a board is 3 to 5 cells wide");
    }
}

TBoard TBoard::Goal(int Width) {
    TBoard board(Width);
    const int last = board.Size() - 1;
    std::iota(board.Values.begin(), board.Values.begin() + last, std::uint8_t{1});
    board.BlankCell = static_cast<std::uint8_t>(last);
    return board;
}

std::optional<TBoard> TBoard::FromCells(int Width, std::span<const int> Values) {
    if (!InRange(Width) || Values.size() != static_cast<std::size_t>(Width * Width)) {
        return std::nullopt;
    }
    TBoard board(Width);
    std::array<bool, MaxCells> seen{};
    for (std::size_t i = 0; i < Values.size(); ++i) {
        const int v = Values[i];
        if (v < 0 || v >= board.Size() || seen[static_cast<std::size_t>(v)]) {
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(v)] = true;
        board.Values[i] = static_cast<std::uint8_t>(v);
        if (v == 0) {
            board.BlankCell = static_cast<std::uint8_t>(i);
        }
    }
    return board;
}

bool TBoard::IsGoal() const {
    for (int i = 0; i + 1 < Size(); ++i) {
        if (At(i) != i + 1) {
            return false;
        }
    }
    return true;
}

int TBoard::ArrowSource(TArrow Arrow) const {
    const int w = BoardWidth;
    const int b = BlankCell;
    switch (Arrow) {
    case TArrow::Up:
        return b < Size() - w ? b + w : -1;
    case TArrow::Down:
        return b >= w ? b - w : -1;
    case TArrow::Left:
        return b % w < w - 1 ? b + 1 : -1;
    case TArrow::Right:
        return b % w > 0 ? b - 1 : -1;
    }
    return -1;
}

std::optional<TBoard> TBoard::AfterSlide(int Cell) const {
    if (!Adjacent(BoardWidth, Cell, BlankCell)) {
        return std::nullopt;
    }
    TBoard next = *this;
    std::swap(next.Values[static_cast<std::size_t>(Cell)], next.Values[BlankCell]);
    next.BlankCell = static_cast<std::uint8_t>(Cell);
    return next;
}

int TBoard::Inversions() const {
    int count = 0;
    for (int i = 0; i < Size(); ++i) {
        for (int j = i + 1; j < Size(); ++j) {
            count += At(j) != 0 && At(i) > At(j) ? 1 : 0;
        }
    }
    return count;
}

// A slide along a row keeps the tiles' order read row by row. A slide along a column moves one
// tile past the Width - 1 tiles between its cell and the empty one, which changes the inversions
// by Width - 1 plus an even number, and moves the empty cell one row. So on an odd width the
// inversions' parity never changes, and the goal has none: even. On an even width each column
// slide flips both the inversions' parity and that of the empty cell's row, so their sum keeps
// its parity; the goal has 0 inversions and the empty cell on row 1 counted from the bottom: odd.
// That these invariants also suffice, every position that keeps them being reachable, is the
// puzzle's classic theorem.
bool TBoard::Solvable() const {
    const int inversions = Inversions();
    if (BoardWidth % 2 == 1) {
        return inversions % 2 == 0;
    }
    const int rowFromBottom = BoardWidth - BlankCell / BoardWidth;
    return (inversions + rowFromBottom) % 2 == 1;
}

// Fisher-Yates gives every order of the cells with the same chance. Swapping the first two tiles
// (never the empty cell) flips the inversions' parity and keeps the empty cell in place, so it
// takes an unsolvable order to a solvable one, and, as it undoes itself, no two to the same one.
// Each solvable board is then drawn from exactly two orders, itself and its partner: uniform.
TBoard DrawSolvable(int Width, std::mt19937& Generator) {
    TBoard board = TBoard::Goal(Width);
    std::array<int, TBoard::MaxCells> cells{};
    std::copy(board.Cells().begin(), board.Cells().end(), cells.begin());
    for (int i = board.Size() - 1; i > 0; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(cells[static_cast<std::size_t>(i)],
                  cells[static_cast<std::size_t>(pick(Generator))]);
    }
    const std::span<const int> order(cells.data(), static_cast<std::size_t>(board.Size()));
    board = *TBoard::FromCells(Width, order);
    if (board.Solvable()) {
        return board;
    }
    const std::size_t first = cells[0] == 0 ? 1 : 0;
    const std::size_t second = cells[first + 1] == 0 ? first + 2 : first + 1;
    std::swap(cells[first], cells[second]);
    return *TBoard::FromCells(Width, order);
}

std::vector<TBoard> BoardsAfter(const TBoard& Start, std::span<const int> Cells) {
    std::vector<TBoard> boards;
    boards.reserve(Cells.size());
    TBoard board = Start;
    for (const int cell : Cells) {
        board.SlideKnown(cell);
        boards.push_back(board);
    }
    return boards;
}

std::vector<int> TilesOf(const TBoard& Start, std::span<const int> Cells) {
    std::vector<int> tiles;
    tiles.reserve(Cells.size());
    TBoard board = Start;
    for (const int cell : Cells) {
        tiles.push_back(board.At(cell));
        board.SlideKnown(cell);
    }
    return tiles;
}

TBoard Shuffle(const TBoard& Start, int Slides, std::mt19937& Generator) {
    TBoard board = Start;
    for (int step = 0; step < Slides; ++step) {
        const TNeighbours cells = board.Slides();
        std::uniform_int_distribution<int> pick(0, cells.Count - 1);
        board = *board.AfterSlide(cells.Cell[static_cast<std::size_t>(pick(Generator))]);
    }
    return board;
}
