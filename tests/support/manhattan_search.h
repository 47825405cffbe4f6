// A plain IDA* on Manhattan distance for boards of any width, no tables and no tricks: the
// yardstick for the optimal searches' lengths on starts a few dozen slides from the goal.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "board.h"

inline int ManhattanOf(const TBoard& Board) {
    const int w = Board.Width();
    int sum = 0;
    for (int cell = 0; cell < Board.Size(); ++cell) {
        if (const int tile = Board.At(cell)) {
            sum += std::abs((tile - 1) % w - cell % w) + std::abs((tile - 1) / w - cell / w);
        }
    }
    return sum;
}

// The fewest moves from Start to the goal (Start must be solvable).
inline int ManhattanOptimum(const TBoard& Start) {
    struct TWalk {
        int Bound = 0;
        int Next = INT_MAX;
        bool Go(const TBoard& Board, int Depth, int CameFrom) {
            const int h = ManhattanOf(Board);
            if (h == 0) {
                return true;
            }
            if (Depth + h > Bound) {
                Next = std::min(Next, Depth + h);
                return false;
            }
            for (const int cell : Board.Slides()) {
                if (cell != CameFrom && Go(*Board.AfterSlide(cell), Depth + 1, Board.Blank())) {
                    return true;
                }
            }
            return false;
        }
    } walk;
    walk.Bound = ManhattanOf(Start);
    while (true) {
        walk.Next = INT_MAX;
        if (walk.Go(Start, 0, -1)) {
            return walk.Bound;
        }
        walk.Bound = walk.Next;
    }
}

// The board after the slides of Cells, or none at the first slide that is not one.
inline std::optional<TBoard> Replay(TBoard Board, const std::vector<int>& Cells) {
    for (const int cell : Cells) {
        const std::optional<TBoard> next = Board.AfterSlide(cell);
        if (!next) {
            return std::nullopt;
        }
        Board = *next;
    }
    return Board;
}
