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
