// Boards of any width for the core's tests, built from short descriptions.
#pragma once

#include <vector>

#include "board.h"

// Tiles 1, 2, ... in order with the empty cell at Blank.
inline TBoard BlankAt(int Width, int Blank) {
    std::vector<int> cells;
    for (int tile = 1; tile < Width * Width; ++tile) {
        cells.push_back(tile);
    }
    cells.insert(cells.begin() + Blank, 0);
    return TBoard::FromCells(Width, cells).value();
}

// Tiles 1 to L-1 moved one cell on, L in the first cell, the rest at home: every number in a
// cell other than its home's, and the board still solvable (L is odd, so the cycle is even).
inline TBoard Rotated(int Width) {
    const int size = Width * Width;
    const int length = (size - 1) % 2 == 1 ? size - 1 : size - 2;
    std::vector<int> cells;
    for (int cell = 0; cell < size - 1; ++cell) {
        cells.push_back(cell < length ? (cell + length - 1) % length + 1 : cell + 1);
    }
    cells.push_back(0);
    return TBoard::FromCells(Width, cells).value();
}
