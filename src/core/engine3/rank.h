// A position's number among the 9! orders of its cells, shared by the solver and the distances.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "moves.h"

namespace PositionRank {

// Bits set in each 9-bit mask; a table, since the build may not assume a popcount instruction.
inline constexpr std::array<std::uint8_t, 512> SetBits = [] {
    std::array<std::uint8_t, 512> bits{};
    for (unsigned mask = 1; mask < 512; ++mask) {
        bits[mask] = static_cast<std::uint8_t>(bits[mask >> 1] + (mask & 1));
    }
    return bits;
}();

inline constexpr std::uint32_t Factorial[9] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320};
inline constexpr std::size_t Count = 362880; // 9!

// Whether the cells hold each of 0 to 8 once: only such cells have a rank.
constexpr bool IsOrder(const TCells& Cells) {
    unsigned seen = 0;
    for (const std::int32_t cell : Cells) {
        if (cell < 0 || cell > 8) {
            return false;
        }
        seen |= 1u << cell;
    }
    return seen == 0x1ff;
}

// One-to-one like TMove::Key, but dense. A move near the bottom of the board changes it little,
// which keeps lookups close together. The cells must be an order of 0 to 8.
constexpr std::uint32_t Rank(const TCells& Cells) {
    unsigned seen = 0;
    std::uint32_t rank = 0;
    for (int i = 0; i < 9; ++i) {
        const auto value = static_cast<unsigned>(Cells[i]);
        const unsigned smallerUsed = SetBits[seen & ((1u << value) - 1)];
        rank += (value - smallerUsed) * Factorial[8 - i];
        seen |= 1u << value;
    }
    return rank;
}

// The cells whose rank is Rank; Rank must be below Count.
constexpr TCells Unrank(std::uint32_t Rank) {
    TCells cells{};
    unsigned used = 0;
    for (int i = 0; i < 9; ++i) {
        unsigned skip = Rank / Factorial[8 - i];
        Rank %= Factorial[8 - i];
        int value = 0;
        for (;; ++value) {
            if ((used & (1u << value)) == 0 && skip-- == 0) {
                break;
            }
        }
        cells[i] = value;
        used |= 1u << value;
    }
    return cells;
}

} // namespace PositionRank
