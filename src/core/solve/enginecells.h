// The bridge between boards of any width and the 3x3 engine's cells.
#pragma once

#include "board.h"
#include "moves.h"

// The 3x3 engine's cells of Board, which must be 3 wide (std::invalid_argument otherwise).
TCells ToEngineCells(const TBoard& Board);
// The board of width 3 that the engine's Cells show; they hold each of 0 to 8 once
// (std::invalid_argument otherwise).
TBoard FromEngineCells(const TCells& Cells);
