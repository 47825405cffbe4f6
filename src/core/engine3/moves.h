// One position of the 3x3 sliding puzzle: nine cells, the position it came from and its depth.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

using TCells = std::array<std::int32_t, 9>;

class TMove final {
public:
    explicit TMove(TCells cells);

    const TMove* Parent = nullptr; // not owned; null for a position built from cells
    TCells Cells;                  // row by row from the top left; 0 is the empty cell
    std::int32_t Depth = 0;        // moves from the start of the chain

    bool IsGoal() const;
    int FindBlank() const;
    int ChildCount() const;
    // The position after the i-th legal move (neighbours of the empty cell by index), or null.
    std::unique_ptr<TMove> MakeChild(int i) const;
    std::int32_t Key() const;
    std::int32_t Distance() const;
};
