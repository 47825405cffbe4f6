// The 5x5 pattern tables' breadth-first search, their packed form and the estimates read from
// them.
#include "pattern5.h"

#include "patternsearch.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// Turns the distances found by PatternSearch into tables of half-byte entries, converts those
// tables to and from a dense packed form, and adds their readings into lower bounds for a 5x5
// position. In memory a table is sparse, with the tiles' cells as base-25 digits of the index; the
// packed form drops the indexes where two tiles would share a cell. Packed entries carry no index,
// so Placements and Prefixes must walk in the same increasing order. The estimates reuse tables
// for mirrored groups by reading them on a reflected position.
constexpr int Width = TPatternTable5::Width;
constexpr int CellCount = TPatternTable5::CellCount;

int Manhattan(int Tile, int Cell) {
    const int home = Tile - 1;
    return std::abs(home % Width - Cell % Width) + std::abs(home / Width - Cell / Width);
}

// The first tile's cells in a loop of their own: a call a placement made loading the file slow.
template <typename TVisit>
void Placements(int Slot, std::uint32_t Index, std::uint32_t Used, TVisit& Visit) {
    // The highest slot is chosen first and so varies slowest, which makes the indexes come out in
    // increasing order. Used has bit c set when a higher slot already holds cell c.
    if (Slot == 0) {
        for (int cell = 0; cell < CellCount; ++cell) {
            if (!(Used >> cell & 1)) {
                Visit(Index + static_cast<std::uint32_t>(cell));
            }
        }
        return;
    }
    const std::uint32_t power = TPatternTable5::Power(Slot);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!(Used >> cell & 1)) {
            Placements(Slot - 1, Index + static_cast<std::uint32_t>(cell) * power,
                       Used | 1u << cell, Visit);
        }
    }
}

// The same over the placements of all tiles but the first: Visit(Index, Used) once for each, the
// first tile's cells being the free ones of Used at Index to Index + 24.
template <typename TVisit>
void Prefixes(int Slot, std::uint32_t Index, std::uint32_t Used, TVisit& Visit) {
    if (Slot == 0) {
        Visit(Index, Used);
        return;
    }
    const std::uint32_t power = TPatternTable5::Power(Slot);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!(Used >> cell & 1)) {
            Prefixes(Slot - 1, Index + static_cast<std::uint32_t>(cell) * power, Used | 1u << cell,
                     Visit);
        }
    }
}

// Peels the base-25 digits off Index, lowest first, so Tiles must be in the order the index was
// built with.
int GroupManhattan(std::span<const int> Tiles, std::uint32_t Index) {
    int sum = 0;
    for (const int tile : Tiles) {
        sum += Manhattan(tile, static_cast<int>(Index % CellCount));
        Index /= CellCount;
    }
    return sum;
}

} // namespace

// Swaps row and column and is its own inverse: cell 7 (row 1, column 2) becomes 11 (row 2, column
// 1), and 11 becomes 7.
int TransposeCell5(int Cell) {
    return Cell % Width * Width + Cell / Width;
}

// The result fits 32 bits up to an exponent of 6; 25^7 would wrap.
std::uint32_t TPatternTable5::Power(int Exponent) {
    std::uint32_t power = 1;
    for (int i = 0; i < Exponent; ++i) {
        power *= CellCount;
    }
    return power;
}

// Each further tile has one free cell fewer: five tiles give 25 * 24 * 23 * 22 * 21 = 6375600.
std::size_t TPatternTable5::PlacementCount(int TileCount) {
    std::size_t count = 1;
    for (int i = 0; i < TileCount; ++i) {
        count *= static_cast<std::size_t>(CellCount - i);
    }
    return count;
}

// TileCount must be at least 1, as the recursion ends only at slot 0.
void TPatternTable5::ForEachPlacement(int TileCount,
                                      const std::function<void(std::uint32_t)>& Visit) {
    // The first tile's cell varies fastest: the order of the indexes.
    const auto visit = [&](std::uint32_t Index) { Visit(Index); };
    auto copy = visit;
    Placements(TileCount - 1, 0, 0, copy);
}

std::optional<TPatternTable5> TPatternTable5::Build(std::span<const int> Tiles,
                                                    const std::atomic<bool>* Break) {
    const std::optional<std::vector<std::uint8_t>> moves =
        PatternSearch::Distances<Width>(Tiles, Break);
    if (!moves) {
        return std::nullopt;
    }
    TPatternTable5 table;
    table.GroupTiles.assign(Tiles.begin(), Tiles.end());
    // 25^k is odd, so the size is rounded up to give the last entry a byte. Indexes that are no
    // placement keep the 0 set here.
    table.Nibbles.assign((moves->size() + 1) / 2, 0);
    bool fits = true;
    auto visit = [&](std::uint32_t Index) {
        // With 12 moves and a Manhattan distance of 8 the excess is 4, stored as 2.
        const int excess = (*moves)[Index] - GroupManhattan(Tiles, Index);
        fits = fits && excess >= 0 && excess % 2 == 0 && excess / 2 <= 15;
        // The mask keeps an oversized value out of the neighbouring entry; fits remembers the
        // failure, and the throw waits until the walk is over.
        table.Nibbles[Index >> 1] |=
            static_cast<std::uint8_t>((excess / 2 & 15) << ((Index & 1) * 4));
    };
    Placements(static_cast<int>(Tiles.size()) - 1, 0, 0, visit);
    if (!fits) {
        throw std::length_error("a 5x5 pattern table's entry does not fit in 4 bits");
    }
    return table;
}

int TPatternTable5::Moves(std::span<const int> Cells) const {
    std::uint32_t index = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        const auto at =
            std::find(GroupTiles.begin(), GroupTiles.end(), Cells[static_cast<std::size_t>(cell)]);
        if (at != GroupTiles.end()) {
            // A tile's position in GroupTiles picks its digit; the empty cell and other groups'
            // tiles add nothing. For tiles 1 to 5 at home the index is 0 + 1 * 25 + 2 * 625 + 3 *
            // 15625 + 4 * 390625 = 1610650.
            index +=
                static_cast<std::uint32_t>(cell) * Power(static_cast<int>(at - GroupTiles.begin()));
        }
    }
    return GroupManhattan(GroupTiles, index) + 2 * Excess(index);
}

void TPatternTable5::Pack(std::vector<std::uint8_t>& Out) const {
    // Every table starts on a fresh byte, whatever Out already holds; after an odd number of
    // entries the last high half stays 0.
    bool odd = false;
    auto visit = [&](std::uint32_t Index) {
        if (odd) {
            Out.back() = static_cast<std::uint8_t>(Out.back() | Excess(Index) << 4);
        } else {
            Out.push_back(static_cast<std::uint8_t>(Excess(Index)));
        }
        odd = !odd;
    };
    Placements(static_cast<int>(GroupTiles.size()) - 1, 0, 0, visit);
}

// Packed must hold (PlacementCount + 1) / 2 readable bytes, since no length is passed to check
// against.
TPatternTable5 TPatternTable5::Unpack(std::span<const int> Tiles, const std::uint8_t* Packed) {
    TPatternTable5 table;
    table.GroupTiles.assign(Tiles.begin(), Tiles.end());
    table.Nibbles.assign((Power(static_cast<int>(Tiles.size())) + 1) / 2, 0);
    std::uint8_t* nibbles = table.Nibbles.data();
    std::size_t nibble = 0;
    // The 25 entries of a prefix are whole bytes but for an odd first or last one, which share a
    // byte with the next prefix's: written a byte at a time, the load takes a third of the time.
    auto block = [&](std::uint32_t Index, std::uint32_t Used) {
        std::uint8_t values[CellCount];
        for (int cell = 0; cell < CellCount; ++cell) {
            if (Used >> cell & 1) {
                // A taken cell has no packed entry, so nibble must not advance here or all later
                // entries would shift.
                values[cell] = 0;
            } else {
                values[cell] =
                    static_cast<std::uint8_t>((Packed[nibble >> 1] >> ((nibble & 1) << 2)) & 15);
                ++nibble;
            }
        }
        std::uint32_t at = Index;
        int cell = 0;
        // Index is a multiple of 25 and may be odd. Its first entry then belongs in the high half
        // of a byte whose low half may hold the previous prefix's last entry, hence the OR:
        // entries 24 and 25 share byte 12.
        if (at & 1) {
            nibbles[at >> 1] = static_cast<std::uint8_t>(nibbles[at >> 1] | values[0] << 4);
            ++at;
            cell = 1;
        }
        // Both halves belong to this prefix, so plain assignment loses nothing.
        for (; cell + 1 < CellCount; cell += 2, at += 2) {
            nibbles[at >> 1] = static_cast<std::uint8_t>(values[cell] | values[cell + 1] << 4);
        }
        // Reached with cell 24 left over only when Index is even; from an odd Index the pairs end
        // exactly at cell 24.
        if (cell < CellCount) {
            nibbles[at >> 1] = static_cast<std::uint8_t>(nibbles[at >> 1] | values[cell]);
        }
    };
    Prefixes(static_cast<int>(Tiles.size()) - 1, 0, 0, block);
    return table;
}

std::optional<TPatternTables5> TPatternTables5::Build(const std::atomic<bool>* Break) {
    // Each table on a thread of its own: the three large ones take seconds each.
    std::optional<TPatternTable5> row, rowRest, upper, diagonal;
    PatternSearch::TBeside first([&] { row = TPatternTable5::Build(RowGroup, Break); });
    PatternSearch::TBeside second([&] { upper = TPatternTable5::Build(UpperGroup, Break); });
    diagonal = TPatternTable5::Build(DiagonalGroup, Break);
    rowRest = TPatternTable5::Build(RowRestGroup, Break);
    // The two lambdas write row and upper, so both must be joined before the results are read.
    first.Join();
    second.Join();
    if (!row || !rowRest || !upper || !diagonal) {
        return std::nullopt;
    }
    TPatternTables5 tables;
    tables.RowTable = std::move(*row);
    tables.RowRestTable = std::move(*rowRest);
    tables.UpperTable = std::move(*upper);
    tables.DiagonalTable = std::move(*diagonal);
    return tables;
}

// Rounds up per table rather than over the sum, because Pack starts each table on its own byte.
std::size_t TPatternTables5::PackedBytes() {
    const auto bytes = [](std::size_t Tiles) {
        return (TPatternTable5::PlacementCount(static_cast<int>(Tiles)) + 1) / 2;
    };
    return bytes(RowGroup.size()) + bytes(RowRestGroup.size()) + bytes(UpperGroup.size()) +
           bytes(DiagonalGroup.size());
}

// The order is part of the format: Unpack must read the tables in the same one.
void TPatternTables5::Pack(std::vector<std::uint8_t>& Out) const {
    RowTable.Pack(Out);
    RowRestTable.Pack(Out);
    UpperTable.Pack(Out);
    DiagonalTable.Pack(Out);
}

TPatternTables5 TPatternTables5::Unpack(const std::uint8_t* Packed) {
    TPatternTables5 tables;
    const auto next = [&](std::span<const int> Tiles) {
        TPatternTable5 table = TPatternTable5::Unpack(Tiles, Packed);
        // Moves the captured pointer on to the next table, so the order of the calls below decides
        // which bytes each table gets.
        Packed += (TPatternTable5::PlacementCount(static_cast<int>(Tiles.size())) + 1) / 2;
        return table;
    };
    tables.RowTable = next(RowGroup);
    tables.RowRestTable = next(RowRestGroup);
    tables.UpperTable = next(UpperGroup);
    tables.DiagonalTable = next(DiagonalGroup);
    return tables;
}

namespace {

// Reflects the cells and renames the tiles to match, so that the goal stays the goal. Tile 2 on
// cell 7 becomes tile 6 on cell 11.
std::array<int, CellCount> Transposed(std::span<const int> Cells) {
    std::array<int, CellCount> to{};
    for (int cell = 0; cell < CellCount; ++cell) {
        const int tile = Cells[static_cast<std::size_t>(cell)];
        to[static_cast<std::size_t>(TransposeCell5(cell))] =
            tile == 0 ? 0 : TransposeCell5(tile - 1) + 1;
    }
    return to;
}

} // namespace

int TPatternTables5::EstimateFrame(std::span<const int> Cells) const {
    const std::array<int, CellCount> reflected = Transposed(Cells);
    // The row and the column less its corner; read on the reflection, the column and the row less
    // its corner.
    const int straight = RowTable.Moves(Cells) + RowRestTable.Moves(reflected);
    const int other = RowTable.Moves(reflected) + RowRestTable.Moves(Cells);
    return std::max(straight, other);
}

int TPatternTables5::Estimate(std::span<const int> Cells) const {
    const std::array<int, CellCount> reflected = Transposed(Cells);
    // The groups share no tile, so their bounds add up. Read on the reflection, the upper table
    // covers 12 17 22 18 23. The diagonal group reflects onto itself, so a second reading would
    // give the same number.
    return EstimateFrame(Cells) + UpperTable.Moves(Cells) + UpperTable.Moves(reflected) +
           DiagonalTable.Moves(Cells);
}
