// The pattern table file this tree built (MOSARO_PATTERN_FILE), loaded once per test program, and a
// board's cells as the solvers take them.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "board.h"
#include "pattern.h"

inline const std::string TableFile = MOSARO_PATTERN_FILE;

inline const TPatternTables& Tables() {
    static const TPatternTables tables = [] {
        std::string error;
        std::optional<TPatternTables> loaded = TPatternTables::Load(TableFile, error);
        if (!loaded) {
            throw std::runtime_error(error);
        }
        return std::move(*loaded);
    }();
    return tables;
}

inline std::vector<int> CellsOf(const TBoard& Board) {
    return {Board.Cells().begin(), Board.Cells().end()};
}

// Every 4x4 position within Depth slides of the goal, with its distance, by breadth-first search;
// the key holds the cells row by row, four bits each, the first cell highest.
inline std::unordered_map<std::uint64_t, int> Near(int Depth) {
    const auto key = [](const TBoard& Board) {
        std::uint64_t k = 0;
        for (const std::uint8_t v : Board.Cells()) {
            k = k << 4 | v;
        }
        return k;
    };
    std::unordered_map<std::uint64_t, int> distance;
    std::vector<TBoard> layer = {TBoard::Goal(4)};
    distance[key(layer[0])] = 0;
    for (int d = 1; d <= Depth; ++d) {
        std::vector<TBoard> next;
        for (const TBoard& board : layer) {
            for (const int cell : board.Slides()) {
                const TBoard child = *board.AfterSlide(cell);
                if (distance.emplace(key(child), d).second) {
                    next.push_back(child);
                }
            }
        }
        layer = std::move(next);
    }
    return distance;
}

inline std::vector<int> CellsOfKey(std::uint64_t Key) {
    std::vector<int> cells(16);
    for (int cell = 0; cell < 16; ++cell) {
        cells[static_cast<std::size_t>(cell)] = static_cast<int>(Key >> (4 * (15 - cell)) & 15);
    }
    return cells;
}
