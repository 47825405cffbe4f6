// The 5x5 board's additive pattern tables. They live beside the 4x4 ones and in the same file, so
// that one loader, one store and one installed file serve both boards.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "pattern.h"

// One group of tiles of the 5x5 board, as TPatternTable is on 4x4: for every placement of the
// group's tiles, (fewest moves of those tiles - their Manhattan distance) / 2 in 4 bits, the
// empty cell free to wander. A placement's index is the sum of cell(i) * 25^i over the group's
// tiles, so that a slide changes it by one addition; 25^k entries, of which 25!/(25-k)! are
// placements.
class TPatternTable5 final {
public:
    static constexpr int Width = 5;
    static constexpr int CellCount = 25;

    // None if Break was set. Throws std::length_error if an entry does not fit in 4 bits.
    static std::optional<TPatternTable5> Build(std::span<const int> Tiles,
                                               const std::atomic<bool>* Break = nullptr);
    // Calls Visit with every placement's index in increasing order, as a file stores them.
    static void ForEachPlacement(int TileCount, const std::function<void(std::uint32_t)>& Visit);
    static std::size_t PlacementCount(int TileCount);
    static std::uint32_t Power(int Exponent); // 25^Exponent

    std::span<const int> Tiles() const { return GroupTiles; }
    int Excess(std::uint32_t Index) const {
        return (Nibbles[Index >> 1] >> ((Index & 1) << 2)) & 15;
    }
    // Fewest moves of the group's tiles from Cells (25 values, row by row, 0 for the empty cell).
    int Moves(std::span<const int> Cells) const;
    const std::uint8_t* Data() const { return Nibbles.data(); }
    bool operator==(const TPatternTable5&) const = default;

    // The file's form: the entries in placement order, two a byte, low half first; and back.
    void Pack(std::vector<std::uint8_t>& Out) const;
    static TPatternTable5 Unpack(std::span<const int> Tiles, const std::uint8_t* Packed);

private:
    std::vector<int> GroupTiles;
    std::vector<std::uint8_t, TTableAllocator<std::uint8_t>> Nibbles;
};

// The split of the 24 tiles into five groups:
//   1 2 3 4 5 | 6 11 16 21 | 8 9 10 14 15 | 12 17 22 18 23 | 7 13 19 20 24
// The goal is its own reflection about the main diagonal, and so is the split but for its first
// two groups, so four tables serve it: the second group is the reflection of 2 3 4 5 and the
// fourth that of the third. The first row and column (the tiles the 5x5 reduction places before
// the 4x4 rest) make up the first two groups, which bound that placement on their own.
class TPatternTables5 final {
public:
    static constexpr std::array<int, 5> RowGroup = {1, 2, 3, 4, 5};
    static constexpr std::array<int, 4> RowRestGroup = {2, 3, 4, 5}; // the row less its corner
    static constexpr std::array<int, 5> UpperGroup = {8, 9, 10, 14, 15};
    static constexpr std::array<int, 5> DiagonalGroup = {7, 13, 19, 20, 24};

    // None if Break was set.
    static std::optional<TPatternTables5> Build(const std::atomic<bool>* Break = nullptr);
    // Bytes of the packed tables in a file.
    static std::size_t PackedBytes();
    void Pack(std::vector<std::uint8_t>& Out) const;
    static TPatternTables5 Unpack(const std::uint8_t* Packed);

    const TPatternTable5& Row() const { return RowTable; }
    const TPatternTable5& RowRest() const { return RowRestTable; }
    const TPatternTable5& Upper() const { return UpperTable; }
    const TPatternTable5& Diagonal() const { return DiagonalTable; }
    bool operator==(const TPatternTables5&) const = default;

    // Lower bounds from Cells (a solvable 5x5 position): the moves to the goal, and the moves
    // that bring the first row and column home (the other tiles' moves not counted). Each takes
    // the larger of the position's and its reflection's reading.
    int Estimate(std::span<const int> Cells) const;
    int EstimateFrame(std::span<const int> Cells) const;

private:
    TPatternTable5 RowTable;
    TPatternTable5 RowRestTable;
    TPatternTable5 UpperTable;
    TPatternTable5 DiagonalTable;
};

int TransposeCell5(int Cell);
