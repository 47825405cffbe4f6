// The pattern tables' breadth-first search, their file and the estimate read from them.
#include "pattern.h"

#include "pattern5.h"
#include "patternsearch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Tiles are numbered by home: tile t belongs on cell t - 1, and cells count row by row from the
// top left, so cell / Side is the row and cell % Side the column.
constexpr int Side = 4;
constexpr int CellCount = 16;
constexpr char Magic[8] = {'M', 'O', 'S', 'A', 'R', 'O', 'P', 'T'};
// Magic, four 4-byte words (version, two group sizes, payload size) and an 8-byte checksum: 32
// bytes. Serialize and Parse both lay the header out by hand, so a new field changes all three
// places.
constexpr std::size_t HeaderBytes = 8 + 4 * 4 + 8;

// Tile must be 1 or more, as the empty cell's 0 has no home here. Tile 6 has home 5 (row 1, column
// 1); on cell 15 (row 3, column 3) it is 2 + 2 = 4 away.
int Manhattan(int Tile, int Cell) {
    const int home = Tile - 1;
    return std::abs(home % Side - Cell % Side) + std::abs(home / Side - Cell / Side);
}

// A placement's index holds 4 bits for each tile of the group, the first tile's cell lowest: 0x52
// puts the first tile on cell 2 and the second on cell 5.
int CellOf(std::uint32_t Index, int Slot) {
    return static_cast<int>((Index >> (4 * Slot)) & 15);
}

int GroupManhattan(std::span<const int> Tiles, std::uint32_t Index) {
    int sum = 0;
    for (std::size_t i = 0; i < Tiles.size(); ++i) {
        sum += Manhattan(Tiles[i], CellOf(Index, static_cast<int>(i)));
    }
    return sum;
}

// Calls Visit with every placement's index in increasing order, the cells of the tiles from
// Lowest up fixed and the others 0 (with the cells they use): the last tile's cell varies slowest,
// so that consecutive entries of a file land side by side in memory.
template <int Slot, int Lowest = 0, typename TVisit>
void ForEachPlacement(TVisit&& Visit, std::uint32_t Index = 0, std::uint16_t Used = 0) {
    // With Lowest 0 the recursion ends at Slot -1, with every tile placed; with Lowest 1 it ends
    // one tile earlier, leaving the first tile's 4 bits at 0.
    if constexpr (Slot < Lowest) {
        Visit(Index, Used);
    } else {
        for (int cell = 0; cell < CellCount; ++cell) {
            // Two tiles never share a cell, so indices with a repeated cell are not visited.
            // Tables indexed directly still have room for them, but the file does not hold them.
            if (!(Used >> cell & 1)) {
                ForEachPlacement<Slot - 1, Lowest>(
                    Visit, Index | static_cast<std::uint32_t>(cell) << (4 * Slot),
                    static_cast<std::uint16_t>(Used | 1u << cell));
            }
        }
    }
}

// The same for the placements of all tiles but the first: the first tile's cells are the free
// ones of Used, and its placements fill the 16 entries from Index on.
template <typename TVisit> void ForEachPrefix(int TileCount, TVisit&& Visit) {
    // The recursion's depth is a template argument, so the run-time count picks one of six
    // instances. For one tile the visit comes once, with Index 0 and nothing used.
    switch (TileCount) {
    case 1:
        return ForEachPlacement<0, 1>(Visit);
    case 2:
        return ForEachPlacement<1, 1>(Visit);
    case 3:
        return ForEachPlacement<2, 1>(Visit);
    case 4:
        return ForEachPlacement<3, 1>(Visit);
    case 5:
        return ForEachPlacement<4, 1>(Visit);
    case 6:
        return ForEachPlacement<5, 1>(Visit);
    default:
        throw std::invalid_argument("a pattern group has 1 to 6 tiles");
    }
}

// Completes each prefix with the first tile's free cells in rising order. For two tiles that gives
// 0x01 to 0x0F, then 0x10, 0x12 and so on, 0x11 being left out. This order is the file's order, so
// a change here makes existing files read wrongly.
template <typename TVisit> void ForEachPlacement(int TileCount, TVisit&& Visit) {
    ForEachPrefix(TileCount, [&](std::uint32_t Index, std::uint16_t Used) {
        for (int cell = 0; cell < CellCount; ++cell) {
            if (!(Used >> cell & 1)) {
                Visit(Index | static_cast<std::uint32_t>(cell));
            }
        }
    });
}

std::uint64_t Checksum(std::span<const std::uint8_t> Bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    for (const std::uint8_t b : Bytes) {
        hash = (hash ^ b) * 0x100000001b3ull;
    }
    return hash;
}

// Lowest byte first, whatever the machine's own order: 0x0102 in 4 bytes is 02 01 00 00. Bits of
// Value above the given bytes are dropped.
void PutWord(std::vector<std::uint8_t>& Out, std::uint64_t Value, int Bytes) {
    for (int i = 0; i < Bytes; ++i) {
        Out.push_back(static_cast<std::uint8_t>(Value >> (8 * i)));
    }
}

std::uint64_t GetWord(const std::uint8_t* In, int Bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < Bytes; ++i) {
        // Widened before the shift: as an int, a byte could not be shifted by the up to 56 bits
        // that an 8-byte word needs.
        value |= std::uint64_t{In[i]} << (8 * i);
    }
    return value;
}

// Entries in placement order, two a byte, low half first.
void PackEntries(const TPatternTable& Table, std::vector<std::uint8_t>& Out) {
    // Starts afresh for each table, so each begins on a whole byte. That loses nothing, since the
    // number of placements has 16 as a factor and is even.
    bool odd = false;
    ForEachPlacement(static_cast<int>(Table.Tiles().size()), [&](std::uint32_t Index) {
        if (odd) {
            // The byte was pushed with its upper half 0, so an OR completes it. Build lets no
            // entry above 15 through, which keeps the halves apart.
            Out.back() = static_cast<std::uint8_t>(Out.back() | Table.Excess(Index) << 4);
        } else {
            Out.push_back(static_cast<std::uint8_t>(Table.Excess(Index)));
        }
        odd = !odd;
    });
}

// The first tile has 16 cells to choose from, the next 15, and so on: three tiles give 16 * 15 *
// 14 = 3360 placements, in 1680 bytes.
std::size_t PackedBytes(int TileCount) {
    std::size_t count = 1;
    for (int i = 0; i < TileCount; ++i) {
        count *= static_cast<std::size_t>(CellCount - i);
    }
    return count / 2;
}

// Also the offset in the payload where the detours begin, so it must count exactly the tables that
// Serialize packs.
std::size_t TableBytes() {
    return PackedBytes(6) + PackedBytes(3) + PackedBytes(5) + PackedBytes(4) +
           TPatternTables5::PackedBytes();
}

// The detours follow the tables: their count, then each as its length and its ways, a byte each.
// Far more than the generator finds, so a file that claims more is refused before it is read.
constexpr std::size_t MostDetourBytes = std::size_t{1} << 20;

} // namespace

namespace {

constexpr std::size_t LargePage = std::size_t{2} << 20;

// Allocate and Free both take the alignment from the size, because an aligned delete must name the
// alignment its new was given. Free must therefore get the same Bytes as Allocate did.
std::size_t Alignment(std::size_t Bytes) {
    return Bytes >= LargePage ? LargePage : alignof(std::max_align_t);
}

} // namespace

void* TTableMemory::Allocate(std::size_t Bytes) {
    void* block = ::operator new (Bytes, std::align_val_t{Alignment(Bytes)});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a hint: where the system declines, the table works as well on small pages.
    if (Bytes >= LargePage) {
        // The length is rounded down to whole large pages, so the hint stays within the block: of
        // 5 MiB, the first 4 are advised.
        madvise(block, Bytes / LargePage * LargePage, MADV_HUGEPAGE);
    }
#endif
    return block;
}

void TTableMemory::Free(void* Block, std::size_t Bytes) noexcept {
    ::operator delete (Block, std::align_val_t{Alignment(Bytes)});
}

namespace {

// An automaton that reads ways and stops at the end of any of the sequences (Aho and Corasick):
// a trie of the sequences, and for each state and way the state of the longest suffix in the trie.
std::vector<std::array<std::int32_t, 4>> Automaton(const std::vector<TDetours::TWays>& Sequences) {
    // State 0 is the root, where nothing useful has been read yet; -1 marks a step the trie does
    // not have so far.
    std::vector<std::array<std::int32_t, 4>> go(1, {-1, -1, -1, -1});
    std::vector<char> ends(1, 0);
    for (const TDetours::TWays& ways : Sequences) {
        std::int32_t state = 0;
        for (const std::uint8_t way : ways) {
            if (go[static_cast<std::size_t>(state)][way] < 0) {
                go[static_cast<std::size_t>(state)][way] = static_cast<std::int32_t>(go.size());
                go.push_back({-1, -1, -1, -1});
                ends.push_back(0);
            }
            state = go[static_cast<std::size_t>(state)][way];
        }
        ends[static_cast<std::size_t>(state)] = 1;
    }
    // For each state, the state of its longest proper suffix in the trie. The root's children keep
    // 0, as a single way has only the empty suffix.
    std::vector<std::int32_t> fail(go.size(), 0);
    std::vector<std::int32_t> queue;
    for (std::int32_t& next : go[0]) {
        if (next < 0) {
            // A way that starts no sequence stays at the root, which gives the root a complete row
            // before any other state copies from it.
            next = 0;
        } else {
            queue.push_back(next);
        }
    }
    // Breadth first: a state's suffix is shorter than the state itself, so its row is already
    // complete when it is read here. The queue grows during the loop, hence the index rather than
    // an iterator.
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const auto state = static_cast<std::size_t>(queue[at]);
        const auto back = static_cast<std::size_t>(fail[state]);
        // A state whose suffix ends a sequence ends one too: the sequence may have begun partway
        // through the ways read.
        ends[state] = static_cast<char>(ends[state] | ends[back]);
        for (int way = 0; way < 4; ++way) {
            std::int32_t& next = go[state][way];
            if (next < 0) {
                // Where the trie has no edge, the step is the one the longest suffix would take,
                // so reading never has to back up.
                next = go[back][way];
            } else {
                fail[static_cast<std::size_t>(next)] = go[back][way];
                queue.push_back(next);
            }
        }
    }
    // Only now do steps into an end become -1, since the loops above need real state numbers. With
    // the single sequence 0, 2, the state after a 0 bars way 2, while another 0 keeps it in that
    // state.
    for (std::array<std::int32_t, 4>& steps : go) {
        for (std::int32_t& next : steps) {
            next = ends[static_cast<std::size_t>(next)] ? -1 : next;
        }
    }
    return go;
}

} // namespace

// Sequences is moved from once List is built, so the automaton is made from List; this needs List
// to be declared before Steps.
TDetours::TDetours(std::vector<TWays> Sequences)
    : List(std::move(Sequences)), Steps(Automaton(List)) {}

// Goes through all sequences length by length, leaving out those that contain a detour already
// known. A sequence is a detour if another, no longer, leads to the same position through no cell
// that this one does not pass: wherever this one fits on a board, the other fits too. Empty when
// Break is set before it finishes.
std::optional<TDetours> TDetours::Find(int MaxLength, const std::atomic<bool>* Break) {
    if (MaxLength > 15) {
        throw std::invalid_argument("detours are found up to 15 moves");
    }
    // An open board: 32 x 32 cells, the empty cell starting in the middle, so no sequence of up
    // to 15 moves meets an edge. Each cell starts with its own number, the empty cell's too.
    constexpr int Width = 32;
    // Ways 0 to 3 move the empty cell up, right, down and left, so opposite ways differ by 2, as
    // the first four detours below rely on.
    constexpr int Delta[4] = {-Width, 1, Width, -1};
    std::vector<std::uint16_t> board(Width * Width);
    for (std::size_t cell = 0; cell < board.size(); ++cell) {
        board[cell] = static_cast<std::uint16_t>(cell);
    }
    int blank = Width / 2 * Width + Width / 2;
    // How many times the current path stands on each cell, the start included. A path may cross
    // itself, and a cell may leave visited only when its last pass is undone.
    std::vector<int> passes(board.size(), 0);
    passes[static_cast<std::size_t>(blank)] = 1;

    // By position (the cells whose numbers moved, with what they hold): the sequences that reached
    // it at its least length, as the cells they pass.
    struct TReached {
        int Length;
        std::vector<std::vector<std::uint16_t>> Passes;
    };
    std::map<std::vector<std::uint16_t>, TReached> reached;
    std::vector<TWays> detours = {{0, 2}, {1, 3}, {2, 0}, {3, 1}}; // a move and its way back
    std::vector<int> visited = {blank};
    TWays ways;

    for (int length = 1; length <= MaxLength; ++length) {
        if (Break && Break->load(std::memory_order_relaxed)) {
            return std::nullopt;
        }
        // Rebuilt for each length, so that the detours of the shorter lengths prune this one.
        // Those found during the pass are added after it, as the automaton must not change under
        // the walk.
        const std::vector<std::array<std::int32_t, 4>> automaton = Automaton(detours);
        std::vector<TWays> found;
        std::uint64_t ends = 0;
        bool broken = false;
        const auto visit = [&](auto&& Self, int State) -> void {
            if (static_cast<int>(ways.size()) == length) {
                // The longest layer takes a second or more: a break is seen within milliseconds.
                if (++ends % 4096 == 0 && Break && Break->load(std::memory_order_relaxed)) {
                    // The flag ends the loops of all the callers up the recursion, and the partial
                    // layer is then thrown away.
                    broken = true;
                }
                std::vector<std::uint16_t> cells(visited.begin(), visited.end());
                // std::includes needs both lists sorted, and equal positions must give equal keys;
                // visited is in the order of the walk.
                std::sort(cells.begin(), cells.end());
                std::vector<std::uint16_t> key;
                for (const std::uint16_t cell : cells) {
                    // Only cells whose content changed go into the key, the empty cell among them
                    // since it carries its own number. A sequence that restores everything has an
                    // empty key.
                    if (board[cell] != cell) {
                        key.push_back(cell);
                        key.push_back(board[cell]);
                    }
                }
                // An entry already there is left alone, and lengths only grow, so Length stays the
                // least at which the position was reached.
                const auto [at, fresh] = reached.try_emplace(key, TReached{length, {}});
                for (const std::vector<std::uint16_t>& other : at->second.Passes) {
                    // Six moves round a 2 x 2 block one way and six the other way end alike and
                    // pass the same four cells. Of 0, 1, 2, 3, 0, 1 and 1, 0, 3, 2, 1, 0 the first
                    // is visited first and kept, and the second becomes a detour.
                    if (std::includes(cells.begin(), cells.end(), other.begin(), other.end())) {
                        found.push_back(ways);
                        return;
                    }
                }
                // A longer sequence that needs fewer or other cells is no detour, but it is not
                // recorded either: later ones are compared only with the shortest.
                if (at->second.Length == length) {
                    at->second.Passes.push_back(std::move(cells));
                }
                return;
            }
            for (int way = 0; way < 4 && !broken; ++way) {
                const std::int32_t next = automaton[static_cast<std::size_t>(State)][way];
                // This way would complete a known detour, so the whole branch below it is cut.
                if (next < 0) {
                    continue;
                }
                const int to = blank + Delta[way];
                std::swap(board[static_cast<std::size_t>(blank)],
                          board[static_cast<std::size_t>(to)]);
                const int from = blank;
                blank = to;
                if (passes[static_cast<std::size_t>(to)]++ == 0) {
                    visited.push_back(to);
                }
                ways.push_back(static_cast<std::uint8_t>(way));
                Self(Self, next);
                // Undone in the reverse order of the step. Deeper calls have popped what they
                // pushed, so the back of visited is this step's cell if the step added one.
                ways.pop_back();
                if (--passes[static_cast<std::size_t>(to)] == 0) {
                    visited.pop_back();
                }
                blank = from;
                std::swap(board[static_cast<std::size_t>(blank)],
                          board[static_cast<std::size_t>(to)]);
            }
        };
        visit(visit, 0);
        if (broken) {
            return std::nullopt;
        }
        detours.insert(detours.end(), found.begin(), found.end());
    }
    return TDetours(std::move(detours));
}

// Left and right exchanged: cell 4 becomes 7. Like the two maps below, it is its own inverse.
int MirrorCell(int Cell) {
    return Cell - Cell % Side + (Side - 1 - Cell % Side);
}

// Top and bottom exchanged: cell 1 becomes 13.
int FlipCell(int Cell) {
    return (Side - 1 - Cell / Side) * Side + Cell % Side;
}

// Rows and columns exchanged: cell 1 becomes 4. Cell 15 stays, so the goal's empty corner does
// too, which Estimate relies on.
int TransposeCell(int Cell) {
    return Cell % Side * Side + Cell / Side;
}

std::vector<std::uint32_t> TPatternTable::Placements(int TileCount) {
    std::vector<std::uint32_t> out;
    out.reserve(PackedBytes(TileCount) * 2);
    ForEachPlacement(TileCount, [&](std::uint32_t Index) { out.push_back(Index); });
    return out;
}

// Turns the search's move counts into 4-bit entries: half of what each count exceeds the tiles'
// Manhattan distance by. With 16 moves at a Manhattan distance of 10 the entry is 3, and Moves
// gets back 10 + 2 * 3. Empty when the search gives no distances.
std::optional<TPatternTable> TPatternTable::Build(std::span<const int> Tiles,
                                                  const std::atomic<bool>* Break) {
    const std::optional<std::vector<std::uint8_t>> moves =
        PatternSearch::Distances<Side>(Tiles, Break);
    if (!moves) {
        return std::nullopt;
    }
    TPatternTable table;
    table.GroupTiles.assign(Tiles.begin(), Tiles.end());
    // One nibble for each index, those with repeated cells included; the latter are not visited
    // and stay 0.
    table.Nibbles.assign(moves->size() / 2, 0);
    bool fits = true;
    ForEachPlacement(static_cast<int>(Tiles.size()), [&](std::uint32_t index) {
        const int excess = (*moves)[index] - GroupManhattan(Tiles, index);
        // An entry holds an excess of 30 at most. A misfit is only noted here, as the visit cannot
        // be left early, and thrown after it.
        fits = fits && excess >= 0 && excess % 2 == 0 && excess / 2 <= 15;
        table.Nibbles[index >> 1] |=
            static_cast<std::uint8_t>((excess / 2 & 15) << ((index & 1) * 4));
    });
    if (!fits) {
        throw std::length_error("a pattern table's entry does not fit in 4 bits");
    }
    return table;
}

// Builds the index by looking up each cell's tile in the group; tiles outside it, and the empty
// cell, are passed over. Every tile of the group must be in Cells, or its 4 bits would stay 0 and
// read as cell 0.
int TPatternTable::Moves(std::span<const int> Cells) const {
    std::uint32_t index = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        const auto at =
            std::find(GroupTiles.begin(), GroupTiles.end(), Cells[static_cast<std::size_t>(cell)]);
        if (at != GroupTiles.end()) {
            index |= static_cast<std::uint32_t>(cell) << (4 * (at - GroupTiles.begin()));
        }
    }
    return GroupManhattan(GroupTiles, index) + 2 * Excess(index);
}

std::optional<TPatternTables> TPatternTables::Build(const std::atomic<bool>* Break) {
    // The 5x5 tables take as long as the 4x4 ones: beside them.
    std::optional<TPatternTables5> fiveBoard;
    PatternSearch::TBeside fiveBuild([&] { fiveBoard = TPatternTables5::Build(Break); });
    std::optional<TPatternTables> tables = BuildFour(Break);
    // The other build writes fiveBoard, so nothing may read it before this, not even when the 4x4
    // build came back empty.
    fiveBuild.Join();
    if (!tables || !fiveBoard) {
        return std::nullopt;
    }
    tables->FiveTables = std::make_shared<const TPatternTables5>(std::move(*fiveBoard));
    return tables;
}

// The 4x4 tables and the detours, one after another, giving up at the first that comes back empty.
// FiveTables is left for Build to set; Serialize reads through it, so it needs the complete set.
std::optional<TPatternTables> TPatternTables::BuildFour(const std::atomic<bool>* Break) {
    std::optional<TPatternTable> three = TPatternTable::Build(BottomGroup, Break);
    if (!three) {
        return std::nullopt;
    }
    std::optional<TPatternTable> four = TPatternTable::Build(TopGroup, Break);
    if (!four) {
        return std::nullopt;
    }
    std::optional<TPatternTable> five = TPatternTable::Build(CornerGroup, Break);
    if (!five) {
        return std::nullopt;
    }
    std::optional<TPatternTable> six = TPatternTable::Build(LeftGroup, Break);
    if (!six) {
        return std::nullopt;
    }
    std::optional<TDetours> detours = TDetours::Find(TDetours::MaxLength, Break);
    if (!detours) {
        return std::nullopt;
    }
    TPatternTables tables;
    tables.DetourList = std::move(*detours);
    tables.SixTable = std::move(*six);
    tables.ThreeTable = std::move(*three);
    tables.FiveTable = std::move(*five);
    tables.FourTable = std::move(*four);
    return tables;
}

std::vector<std::uint8_t> TPatternTables::Serialize() const {
    std::vector<std::uint8_t> payload;
    payload.reserve(TableBytes());
    // Nothing in the file marks where a table begins: Parse unpacks in this same order, and the
    // two must change together.
    PackEntries(SixTable, payload);
    PackEntries(ThreeTable, payload);
    PackEntries(FiveTable, payload);
    PackEntries(FourTable, payload);
    FiveTables->Pack(payload);
    PutWord(payload, DetourList.Sequences().size(), 4);
    for (const TDetours::TWays& ways : DetourList.Sequences()) {
        payload.push_back(static_cast<std::uint8_t>(ways.size()));
        payload.insert(payload.end(), ways.begin(), ways.end());
    }

    std::vector<std::uint8_t> out(Magic, Magic + sizeof Magic);
    PutWord(out, Version, 4);
    PutWord(out, LeftGroup.size(), 4);
    PutWord(out, BottomGroup.size(), 4);
    PutWord(out, payload.size(), 4);
    // Covers the payload alone; Parse checks the header's words by comparing them with the values
    // expected.
    PutWord(out, Checksum(payload), 8);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::optional<TPatternTables> TPatternTables::Parse(std::span<const std::uint8_t> Bytes,
                                                    std::string& Error) {
    // The size comes first, so that the comparison and the header's reads below stay inside Bytes.
    if (Bytes.size() < HeaderBytes || std::memcmp(Bytes.data(), Magic, sizeof Magic) != 0) {
        Error = "not a pattern table file";
        return std::nullopt;
    }
    const std::uint8_t* header = Bytes.data() + sizeof Magic;
    if (GetWord(header, 4) != Version || GetWord(header + 4, 4) != LeftGroup.size() ||
        GetWord(header + 8, 4) != BottomGroup.size()) {
        Error = "pattern table file of another version";
        return std::nullopt;
    }
    const std::uint64_t payloadBytes = GetWord(header + 12, 4);
    // The least size is all tables and the detours' 4-byte count, so the reads up to that count
    // need no checks of their own. The size must also match exactly: bytes left over are refused
    // like missing ones.
    if (payloadBytes < TableBytes() + 4 || payloadBytes > TableBytes() + MostDetourBytes ||
        Bytes.size() != HeaderBytes + payloadBytes) {
        Error = "pattern table file of the wrong size (truncated?)";
        return std::nullopt;
    }
    const std::span<const std::uint8_t> payload = Bytes.subspan(HeaderBytes);
    if (GetWord(header + 16, 8) != Checksum(payload)) {
        Error = "pattern table file damaged (checksum mismatch)";
        return std::nullopt;
    }

    TPatternTables tables;
    std::size_t at = 0;
    // Spreads a packed table out so that an index leads straight to its nibble. Six tiles take
    // 2,882,880 bytes in the file but 2^23 in memory, the gaps being indices with repeated cells.
    const auto unpack = [&](TPatternTable& Table, std::span<const int> Tiles) {
        Table.GroupTiles.assign(Tiles.begin(), Tiles.end());
        Table.Nibbles.assign(std::size_t{1} << (4 * Tiles.size() - 1), 0);
        std::uint8_t* nibbles = Table.Nibbles.data();
        std::size_t nibble = at * 2;
        ForEachPrefix(static_cast<int>(Tiles.size()), [&](std::uint32_t Index, std::uint16_t Used) {
            // The 16 entries that differ only in the first tile's cell fill 8 bytes. They are
            // gathered in one word, with 0 for the cells in use, and stored together.
            std::uint64_t word = 0;
            for (int cell = 0; cell < CellCount; ++cell) {
                if (!(Used >> cell & 1)) {
                    // Low half first, as PackEntries wrote them: nibble 5 is the upper half of
                    // byte 2.
                    const std::uint64_t entry = (payload[nibble >> 1] >> ((nibble & 1) << 2)) & 15;
                    word |= entry << (4 * cell);
                    ++nibble;
                }
            }
            for (int b = 0; b < 8; ++b) {
                // A prefix has its lowest 4 bits 0, so Index >> 1 is a multiple of 8 and the
                // groups of 8 bytes do not overlap. Storing byte by byte keeps the layout the same
                // on any byte order.
                nibbles[(Index >> 1) + static_cast<std::uint32_t>(b)] =
                    static_cast<std::uint8_t>(word >> (8 * b));
            }
        });
        at = nibble / 2;
    };
    unpack(tables.SixTable, LeftGroup);
    unpack(tables.ThreeTable, BottomGroup);
    unpack(tables.FiveTable, CornerGroup);
    unpack(tables.FourTable, TopGroup);
    tables.FiveTables =
        std::make_shared<const TPatternTables5>(TPatternTables5::Unpack(payload.data() + at));

    // The detours: every length and way in range, and the last one ends the file.
    std::size_t next = TableBytes();
    const std::uint64_t count = GetWord(payload.data() + next, 4);
    next += 4;
    std::vector<TDetours::TWays> detours;
    // The count comes from the file, so nothing is reserved for it, and the loop stops at the
    // first entry that does not fit.
    for (std::uint64_t i = 0; i < count; ++i) {
        // At the payload's end the length reads as 0, which the next test refuses; 2 is the
        // shortest detour, a move and its way back.
        const std::size_t length = next < payload.size() ? payload[next] : 0;
        if (length < 2 || length > TDetours::MaxLength || next + 1 + length > payload.size()) {
            break;
        }
        const auto first = payload.begin() + static_cast<std::ptrdiff_t>(next + 1);
        detours.emplace_back(first, first + static_cast<std::ptrdiff_t>(length));
        next += 1 + length;
    }
    // A loop that broke off shows as too few detours, and spare bytes as an end not reached. The
    // ways are checked before TDetours is built, because the automaton uses each as an index into
    // four columns.
    if (detours.size() != count || next != payload.size() ||
        std::any_of(detours.begin(), detours.end(), [](const TDetours::TWays& Ways) {
            return std::any_of(Ways.begin(), Ways.end(), [](std::uint8_t Way) { return Way > 3; });
        })) {
        Error = "pattern table file damaged (its detours do not read)";
        return std::nullopt;
    }
    tables.DetourList = TDetours(std::move(detours));
    return tables;
}

namespace {

// What a file that is not a regular one is, in a word.
const char* KindOf(std::filesystem::file_type Type) {
    switch (Type) {
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::fifo:
        return "a FIFO";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    default:
        return "of an unknown kind";
    }
}

// Path opened for reading if it is a regular file. Anything else is refused unopened: opening a
// FIFO waits for a writer, and a device may never end. Where the system allows it the file is
// opened without waiting and checked again, in case it was replaced meanwhile.
std::FILE* OpenRegular(const std::string& Path, std::string& Error) {
    const auto refuse = [&](std::filesystem::file_type Type) {
        Error = Path + ": not a regular file (" + KindOf(Type) + ")";
        return nullptr;
    };
    std::error_code missing;
    const std::filesystem::file_status status = std::filesystem::status(Path, missing);
    // A path whose status cannot be read, a missing one for instance, goes on to the open below,
    // whose error gives the reason.
    if (!missing && status.type() != std::filesystem::file_type::regular) {
        return refuse(status.type());
    }
#if defined(_WIN32)
    std::FILE* file = std::fopen(Path.c_str(), "rb");
#else
    // O_NONBLOCK keeps the open from waiting should a FIFO have taken the file's place since the
    // check; O_CLOEXEC keeps the descriptor from programs started meanwhile.
    const int descriptor = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        Error = "cannot open " + Path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat opened {};
    // Asks about the open descriptor, not the path, so the answer is for the very file that will
    // be read.
    if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(descriptor);
        return refuse(S_ISFIFO(opened.st_mode)  ? std::filesystem::file_type::fifo
                      : S_ISDIR(opened.st_mode) ? std::filesystem::file_type::directory
                                                : std::filesystem::file_type::character);
    }
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    std::FILE* file = fdopen(descriptor, "rb");
    if (!file) {
        // Closing may overwrite errno, which the message below needs.
        const int reason = errno;
        close(descriptor);
        errno = reason;
    }
#endif
    if (!file) {
        Error = "cannot open " + Path + ": " + std::strerror(errno);
    }
    return file;
}

} // namespace

std::optional<TPatternTables> TPatternTables::Load(const std::string& Path, std::string& Error) {
    // Closes the file on every return; the deleter is not called for a null pointer, and Error is
    // then already set by OpenRegular.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegular(Path, Error),
                                                               &std::fclose);
    if (!file) {
        return std::nullopt;
    }
    // One byte past the largest size, so a longer file is seen as such.
    std::vector<std::uint8_t> bytes(HeaderBytes + TableBytes() + MostDetourBytes + 1);
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
    // A short read is the normal case, as the buffer is larger than any valid file, so only the
    // stream's error flag tells a failure from the end.
    if (std::ferror(file.get())) {
        Error = "cannot read " + Path;
        return std::nullopt;
    }
    bytes.resize(read);
    std::optional<TPatternTables> tables = Parse(bytes, Error);
    if (!tables) {
        // Parse knows only bytes, so the path is added here; OpenRegular's messages already carry
        // it.
        Error = Path + ": " + Error;
    }
    return tables;
}

bool TPatternTables::Save(const std::string& Path, std::string& Error) const {
    const std::vector<std::uint8_t> bytes = Serialize();
    // Written beside the target and renamed over it, so a reader never sees half a file.
    const std::string temporary = Path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        Error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test, so the file is closed even after a short write. It can fail
    // by itself, as buffered bytes may reach the disk only then.
    if (std::fclose(file) != 0 || !written) {
        Error = "cannot write " + temporary;
        std::remove(temporary.c_str());
        return false;
    }
    std::remove(Path.c_str()); // Windows' rename does not replace
    if (std::rename(temporary.c_str(), Path.c_str()) != 0) {
        Error = "cannot rename " + temporary + " to " + Path;
        return false;
    }
    return true;
}

// The largest of four sums, two for the board and two for its transpose. Each sum covers the 15
// tiles in three groups (6 + 6 + 3 or 6 + 5 + 4), and the mirrored or flipped board lets the one
// six-tile table serve a second group.
int TPatternTables::Estimate(std::span<const int> Cells) const {
    const auto mapped = [](std::span<const int> From, int (*Map)(int)) {
        std::array<int, CellCount> to{};
        for (int cell = 0; cell < CellCount; ++cell) {
            const int tile = From[static_cast<std::size_t>(cell)];
            // A tile is renamed along with its cell, so its home moves by the same map and its
            // distance stays the same. Under MirrorCell, tile 1 on cell 4 becomes tile 4 on cell
            // 7.
            to[static_cast<std::size_t>(Map(cell))] = tile == 0 ? 0 : Map(tile - 1) + 1;
        }
        return to;
    };
    int best = 0;
    for (const bool reflect : {false, true}) {
        // The transposed board is as far from the goal as the board itself but splits its tiles
        // into other groups, so its sums may be higher. The identity map only makes both branches
        // the same type.
        const std::array<int, CellCount> cells =
            reflect ? mapped(Cells, TransposeCell) : mapped(Cells, [](int Cell) { return Cell; });
        const int first = SixTable.Moves(cells) + SixTable.Moves(mapped(cells, MirrorCell)) +
                          ThreeTable.Moves(cells);
        const int second = SixTable.Moves(mapped(cells, FlipCell)) + FiveTable.Moves(cells) +
                           FourTable.Moves(cells);
        // Each sum is a lower bound by itself, so the largest is one too, and the closest.
        best = std::max({best, first, second});
    }
    return best;
}
