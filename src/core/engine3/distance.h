// The fewest moves from every solvable position to the goal, and positions drawn by that distance.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "moves.h"

class TDistanceTable final {
public:
    static constexpr int MaxDistance = 31;
    static constexpr int Unsolvable = -1;

    // The one table of the process, built by the first caller; later callers wait for it.
    static const TDistanceTable& Get();
    // Get would answer at once: the table has been built.
    static bool Ready();

    TDistanceTable();

    // The fewest moves to the goal, or Unsolvable for cells the goal cannot be reached from (an
    // order of 0 to 8 with odd parity, or not an order of 0 to 8 at all).
    int Distance(const TCells& Cells) const;
    // Positions at exactly Moves from the goal; 0 outside 0 to MaxDistance.
    std::size_t CountAt(int Moves) const;
    // A position drawn uniformly among those at exactly Moves from the goal (0 to MaxDistance).
    TCells DrawAt(int Moves, std::mt19937& Generator) const;
    // The distance drawn uniformly in [Least, Most], then a position uniformly at that distance.
    TCells DrawInBand(int Least, int Most, std::mt19937& Generator) const;
    std::size_t Bytes() const { return Moves.size() * sizeof(Moves[0]); }

private:
    static constexpr std::uint8_t Unreached = 0xff;

    std::vector<std::uint8_t> Moves; // by rank; Unreached for the unsolvable half
    std::array<std::size_t, MaxDistance + 1> Counts{};
};
