// The 4x4 board's additive pattern tables: a lower bound on the moves to the goal, read per group
// of tiles, built by breadth-first search and kept in a checked file.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Storage of the tables: the search reads them at random, so large ones are aligned to and, where
// the system offers them, backed by large pages, which spares most of the address translation
// misses.
struct TTableMemory {
    static void* Allocate(std::size_t Bytes);
    static void Free(void* Block, std::size_t Bytes) noexcept;
};

template <typename T> struct TTableAllocator {
    using value_type = T;
    TTableAllocator() = default;
    template <typename U> TTableAllocator(const TTableAllocator<U>&) noexcept {}
    T* allocate(std::size_t Count) {
        return static_cast<T*>(TTableMemory::Allocate(Count * sizeof(T)));
    }
    void deallocate(T* Block, std::size_t Count) noexcept {
        TTableMemory::Free(Block, Count * sizeof(T));
    }
    template <typename U> bool operator==(const TTableAllocator<U>&) const noexcept { return true; }
};

// One group of tiles of the 4x4 board. For every placement of the group's tiles it holds the
// fewest moves of those tiles that bring them home, the other tiles' moves costing nothing. That
// count and the group's Manhattan distance have the same parity (each move changes the distance by
// one), so an entry is 4 bits: (count - Manhattan) / 2.
//
// A placement's index has the cell of the group's i-th tile in bits 4i to 4i+3. The index space
// is sparse (16^k entries, of which 16!/(16-k)! are placements), so that a slide changes an index
// by one addition.
class TPatternTable final {
public:
    // Breadth-first from the goal over placements and the empty cell; none if Break was set.
    // Throws std::length_error if an entry does not fit in 4 bits.
    static std::optional<TPatternTable> Build(std::span<const int> Tiles,
                                              const std::atomic<bool>* Break = nullptr);
    // The placements in index order, as a file stores them: cells all different.
    static std::vector<std::uint32_t> Placements(int TileCount);

    std::span<const int> Tiles() const { return GroupTiles; }
    int Excess(std::uint32_t Index) const {
        return (Nibbles[Index >> 1] >> ((Index & 1) << 2)) & 15;
    }
    // Fewest moves of the group's tiles from Cells (16 values, row by row, 0 for the empty cell).
    int Moves(std::span<const int> Cells) const;
    const std::uint8_t* Data() const { return Nibbles.data(); }
    bool operator==(const TPatternTable&) const = default;

private:
    friend class TPatternTables;
    std::vector<int> GroupTiles;
    std::vector<std::uint8_t, TTableAllocator<std::uint8_t>>
        Nibbles; // two entries a byte, by sparse index
};

// Ways of the empty cell that a search need not try: sequences of its moves (0 up, 1 right, 2 down,
// 3 left) each of which leads where a shorter one leads, or one as long that comes first in that
// order, through no cell the detour does not pass itself (so it fits wherever the detour fits).
// Found on an open board, where edges stop nothing, by enumerating sequences by length. A shortest
// path can always avoid them all: the first shortest path in that order contains none, since a
// detour in it could be swapped for its earlier partner.
class TDetours final {
public:
    static constexpr int MaxLength = 12;
    using TWays = std::vector<std::uint8_t>;

    // None if Break was set.
    static std::optional<TDetours> Find(int MaxLength = TDetours::MaxLength,
                                        const std::atomic<bool>* Break = nullptr);
    // From a list (as a file stores it); the automaton is built from it.
    explicit TDetours(std::vector<TWays> Sequences);
    TDetours() : TDetours(std::vector<TWays>{}) {}

    const std::vector<TWays>& Sequences() const { return List; }
    // The automaton over the ways taken: the state after a move, or -1 where the move completes a
    // detour. The start state is 0.
    int Next(int State, int Way) const { return Steps[static_cast<std::size_t>(State)][Way]; }
    const std::array<std::int32_t, 4>* Table() const { return Steps.data(); }
    std::size_t States() const { return Steps.size(); }
    bool operator==(const TDetours& Other) const { return List == Other.List; }

private:
    std::vector<TWays> List;
    std::vector<std::array<std::int32_t, 4>> Steps;
};

class TPatternTables5;

// Two splits of the tiles. The first, 6-6-3: tiles 1 2 5 6 9 10, 3 4 7 8 11 12 and 13 14 15. The
// second, 6-5-4: tiles 5 6 9 10 13 14, 7 8 11 12 15 and 1 2 3 4. With the empty cell free to
// wander (where it sits does not count), any symmetry of the square that maps one group's home
// cells onto another's maps their tables onto each other, so one 6-tile table serves the three
// 6-tile groups: the second mirrored left to right, the fourth flipped top to bottom.
class TPatternTables final {
public:
    static constexpr std::array<int, 6> LeftGroup = {1, 2, 5, 6, 9, 10};
    static constexpr std::array<int, 6> RightGroup = {4, 3, 8, 7, 12, 11}; // LeftGroup mirrored
    static constexpr std::array<int, 3> BottomGroup = {13, 14, 15};
    static constexpr std::array<int, 6> LowGroup = {13, 14, 9, 10, 5, 6}; // LeftGroup flipped
    static constexpr std::array<int, 5> CornerGroup = {7, 8, 11, 12, 15};
    static constexpr std::array<int, 4> TopGroup = {1, 2, 3, 4};
    // 4: the 5x5 tables joined the file.
    static constexpr std::uint32_t Version = 4;

    // The generator's work: the four tables by breadth-first search, the detours and the 5x5
    // tables, the last on threads of their own (about 10 s optimized on two cores). None if Break
    // was set.
    static std::optional<TPatternTables> Build(const std::atomic<bool>* Break = nullptr);
    // The tables from a file that Save wrote; none, with the reason in Error, for a file that is
    // missing, short, long, of another version or damaged.
    static std::optional<TPatternTables> Load(const std::string& Path, std::string& Error);
    static std::optional<TPatternTables> Parse(std::span<const std::uint8_t> Bytes,
                                               std::string& Error);
    std::vector<std::uint8_t> Serialize() const;
    bool Save(const std::string& Path, std::string& Error) const;

    const TPatternTable& Six() const { return SixTable; }
    const TPatternTable& Three() const { return ThreeTable; }
    const TPatternTable& Five() const { return FiveTable; }
    const TPatternTable& Four() const { return FourTable; }
    const TDetours& Detours() const { return DetourList; }
    const TPatternTables5& FiveBoard() const { return *FiveTables; }
    // The lower bound of the moves from Cells (a solvable 4x4 position): the sum over each split's
    // groups, the largest of the two splits' on the position and on its reflection about the main
    // diagonal.
    int Estimate(std::span<const int> Cells) const;

private:
    static std::optional<TPatternTables> BuildFour(const std::atomic<bool>* Break);

    TPatternTable SixTable;
    TPatternTable ThreeTable;
    TPatternTable FiveTable;
    TPatternTable FourTable;
    TDetours DetourList;
    // Shared, so that copies of the tables (tests, benchmarks) do not copy 15 MB each.
    std::shared_ptr<const TPatternTables5> FiveTables;
};

// Cell maps of the 4x4 board that the tables use: the mirror left to right, the flip top to bottom
// and the reflection about the main diagonal (the empty cell's home lies on it, so the goal maps
// onto itself).
int MirrorCell(int Cell);
int FlipCell(int Cell);
int TransposeCell(int Cell);
