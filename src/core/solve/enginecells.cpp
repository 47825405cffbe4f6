// Boards to and from the 3x3 engine's cells.
#include "enginecells.h"

#include <algorithm>
#include <span>
#include <stdexcept>

// Copies cells in the same order both ways between a board and the 3x3 engine's array, refusing
// bad input with std::invalid_argument.
TCells ToEngineCells(const TBoard& Board) {
    if (Board.Width() != 3) {
        throw std::invalid_argument("the 3x3 engine takes only boards 3 wide");
    }
    TCells cells{};
    // The width check above keeps this to nine cells, so the copy cannot overrun.
    std::copy(Board.Cells().begin(), Board.Cells().end(), cells.begin());
    return cells;
}

TBoard FromEngineCells(const TCells& Cells) {
    const std::optional<TBoard> board = TBoard::FromCells(3, std::span<const int>(Cells));
    if (!board) {
        throw std::invalid_argument("3x3 cells hold each of 0 to 8 once");
    }
    return *board;
}
