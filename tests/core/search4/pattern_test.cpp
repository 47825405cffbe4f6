// The 4x4 pattern tables: the mirror and flip that let one 6-tile table serve three groups, the
// bound they give against true distances, and the file: round trip, and refusal of every damaged
// form.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <unordered_map>
#include <vector>

#include "board.h"
#include "pattern.h"
#include "pattern5.h"
#include "patterntables.h"

namespace {

std::vector<std::uint8_t> FileBytes() {
    std::ifstream in(TableFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t MappedIndex(std::uint32_t Index, int TileCount, int (*Map)(int)) {
    std::uint32_t out = 0;
    for (int i = 0; i < TileCount; ++i) {
        const int cell = static_cast<int>(Index >> (4 * i) & 15);
        out |= static_cast<std::uint32_t>(Map(cell)) << (4 * i);
    }
    return out;
}

// The claim behind storing one 6-tile table: a group's table equals its mirror image's and its
// flipped image's, entry by entry. Shown on smaller groups of the same shapes (the full groups
// take seconds each); 11 12 15 wall off the empty cell's home, as the 5-tile group does.
TEST(PatternTable, MappedGroupsHaveMappedTables) {
    struct TCase {
        std::vector<int> From, To;
        int (*Map)(int);
    };
    const std::vector<TCase> cases = {
        {{1, 2, 5, 6}, {4, 3, 8, 7}, MirrorCell},
        {{5, 9, 14}, {8, 12, 15}, MirrorCell},
        {{1, 2, 5, 6}, {13, 14, 9, 10}, FlipCell},
        {{11, 12, 15}, {7, 8, 3}, FlipCell},
    };
    for (const TCase& c : cases) {
        const TPatternTable a = *TPatternTable::Build(c.From);
        const TPatternTable b = *TPatternTable::Build(c.To);
        const int k = static_cast<int>(c.From.size());
        for (const std::uint32_t index : TPatternTable::Placements(k)) {
            ASSERT_EQ(a.Excess(index), b.Excess(MappedIndex(index, k, c.Map)))
                << "tiles " << c.To[0] << ", index " << index;
        }
    }
}

// With 12 and 15 home, the empty cell's home is walled off; one slide of 15 into it is still one
// move away, not more.
TEST(PatternTable, WalledOffCellIsPartOfTheGoal) {
    const TPatternTable table = *TPatternTable::Build(std::vector<int>{12, 15});
    std::vector<int> cells = CellsOf(TBoard::Goal(4));
    EXPECT_EQ(table.Moves(cells), 0);
    std::swap(cells[14], cells[15]);
    EXPECT_EQ(table.Moves(cells), 1);
}

TEST(PatternTable, BreakStopsTheBuild) {
    std::atomic<bool> stop{true};
    EXPECT_FALSE(TPatternTable::Build(TPatternTables::LeftGroup, &stop));
    EXPECT_FALSE(TPatternTables::Build(&stop));
    EXPECT_FALSE(TDetours::Find(TDetours::MaxLength, &stop));
}

// The in-memory build is the generator's own code: it must give the file's tables exactly.
TEST(PatternTables, BuiltInMemoryEqualsTheFile) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the full build takes minutes without optimization or under a sanitizer";
#else
    const std::optional<TPatternTables> built = TPatternTables::Build();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->Serialize(), FileBytes());
    // And the file's load gives the built tables, entry by entry, as the search reads them.
    EXPECT_TRUE(built->Six() == Tables().Six() && built->Five() == Tables().Five());
    EXPECT_TRUE(built->FiveBoard() == Tables().FiveBoard());
#endif
}

// The claim behind leaving the detours out, on the 4x4 board itself, with its edges: wherever a
// detour fits, the same cells are reached by a shorter sequence or by one as long that comes first
// in the order of ways. All detours of up to 8 moves, and every 4th of the longer ones.
TEST(Detours, EachHasAnEarlierPartnerWhereverItFits) {
    constexpr int Delta[4] = {-4, 1, 4, -1};
    const auto step = [&](int Blank, int Way) {
        const int to = Blank + Delta[Way];
        const bool inside = Way % 2 == 0 ? to >= 0 && to < 16 : to / 4 == Blank / 4;
        return inside ? to : -1;
    };
    // A position as a cell's tile in each four bits, and the empty cell.
    using TKey = std::uint64_t;
    const auto slide = [](TKey Key, int Blank, int To) {
        const TKey tile = Key >> (4 * To) & 15;
        return (Key & ~(TKey{15} << (4 * To))) | tile << (4 * Blank);
    };
    const std::vector<TDetours::TWays>& detours = Tables().Detours().Sequences();
    ASSERT_GT(detours.size(), 100u);
    int checked = 0;
    for (std::size_t i = 0; i < detours.size(); ++i) {
        const TDetours::TWays& detour = detours[i];
        const int length = static_cast<int>(detour.size());
        if (length > 8 && i % 4 != 0) {
            continue;
        }
        for (int start = 0; start < 16; ++start) {
            // Tiles 1 to 15 in order around the empty cell; the detour from there.
            TKey from = 0;
            for (int cell = 0, tile = 1; cell < 16; ++cell) {
                from |= TKey(cell == start ? 0 : tile++) << (4 * cell);
            }
            TKey to = from;
            int blank = start;
            for (const std::uint8_t way : detour) {
                const int next = blank < 0 ? -1 : step(blank, way);
                to = next < 0 ? to : slide(to, blank, next);
                blank = next;
            }
            if (blank < 0) {
                continue; // it leaves the board from here
            }
            // Distances to the detour's end, as far as its length.
            std::unordered_map<TKey, int> distance = {{to, 0}};
            std::vector<std::pair<TKey, int>> layer = {{to, blank}};
            for (int d = 1; d <= length; ++d) {
                std::vector<std::pair<TKey, int>> next;
                for (const auto& [key, at] : layer) {
                    for (int way = 0; way < 4; ++way) {
                        const int cell = step(at, way);
                        if (cell >= 0 && distance.emplace(slide(key, at, cell), d).second) {
                            next.emplace_back(slide(key, at, cell), cell);
                        }
                    }
                }
                layer = std::move(next);
            }
            ASSERT_EQ(distance.at(from) % 2, length % 2);
            if (distance.at(from) < length) {
                ++checked;
                continue;
            }
            // The first sequence of that length in the order of ways that gets there.
            TDetours::TWays first;
            const auto search = [&](auto&& Self, TKey Key, int At) -> bool {
                const int left = length - static_cast<int>(first.size());
                const auto known = distance.find(Key);
                if (known == distance.end() || known->second > left) {
                    return false;
                }
                if (left == 0) {
                    return true;
                }
                for (int way = 0; way < 4; ++way) {
                    const int cell = step(At, way);
                    first.push_back(static_cast<std::uint8_t>(way));
                    if (cell >= 0 && Self(Self, slide(Key, At, cell), cell)) {
                        return true;
                    }
                    first.pop_back();
                }
                return false;
            };
            ASSERT_TRUE(search(search, from, start));
            EXPECT_LT(first, detour) << "detour " << i << " from cell " << start;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(PatternTables, NeverAboveTheTrueDistance) {
    const int depth = 11;
    const std::unordered_map<std::uint64_t, int> distance = Near(depth);
    std::map<int, int> exactAt; // how often the bound is exact, by distance: it must also be useful
    for (const auto& [key, moves] : distance) {
        const std::vector<int> cells = CellsOfKey(key);
        const int estimate = Tables().Estimate(cells);
        ASSERT_LE(estimate, moves);
        ASSERT_EQ(estimate % 2, moves % 2); // both have the parity of the empty cell's way home
        exactAt[moves] += estimate == moves;
    }
    EXPECT_EQ(exactAt[0], 1);
    EXPECT_GT(exactAt[depth], 0);
}

TEST(PatternTables, GroupsReadTheirOwnTilesOnly) {
    const TBoard goal = TBoard::Goal(4);
    EXPECT_EQ(Tables().Estimate(CellsOf(goal)), 0);
    // 13 14 15 home, the rest stirred: the bottom group's table reads no moves.
    std::mt19937 random(5);
    for (int i = 0; i < 20; ++i) {
        const TBoard board = DrawSolvable(4, random);
        const std::vector<int> cells = CellsOf(board);
        for (const auto& table :
             {&Tables().Six(), &Tables().Three(), &Tables().Five(), &Tables().Four()}) {
            int manhattan = 0;
            for (int cell = 0; cell < 16; ++cell) {
                const int tile = cells[static_cast<std::size_t>(cell)];
                if (std::find(table->Tiles().begin(), table->Tiles().end(), tile) !=
                    table->Tiles().end()) {
                    manhattan +=
                        std::abs((tile - 1) % 4 - cell % 4) + std::abs((tile - 1) / 4 - cell / 4);
                }
            }
            EXPECT_GE(table->Moves(cells), manhattan);
        }
    }
}

TEST(PatternTables, FileRoundTrip) {
    const std::vector<std::uint8_t> bytes = FileBytes();
    EXPECT_LE(bytes.size(), 16u << 20); // the 4x4 and 5x5 tables together
    std::string error;
    const std::optional<TPatternTables> parsed = TPatternTables::Parse(bytes, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->Serialize(), bytes);

    const std::string copy = ::testing::TempDir() + "patterns_copy.bin";
    ASSERT_TRUE(parsed->Save(copy, error)) << error;
    const std::optional<TPatternTables> reloaded = TPatternTables::Load(copy, error);
    ASSERT_TRUE(reloaded) << error;
    EXPECT_TRUE(reloaded->Six() == Tables().Six() && reloaded->Three() == Tables().Three() &&
                reloaded->Five() == Tables().Five() && reloaded->Four() == Tables().Four());
    EXPECT_TRUE(reloaded->FiveBoard() == Tables().FiveBoard());
    std::remove(copy.c_str());
}

TEST(PatternTables, DamagedFilesAreRefused) {
    const std::vector<std::uint8_t> good = FileBytes();
    const auto with = [&](auto Change) {
        std::vector<std::uint8_t> bytes = good;
        Change(bytes);
        return bytes;
    };
    // The detours follow the tables: their count, then each as its length and ways.
    std::size_t detours = good.size() - 4;
    for (const TDetours::TWays& ways : Tables().Detours().Sequences()) {
        detours -= 1 + ways.size();
    }
    const auto resealed = [&](auto Change) {
        std::vector<std::uint8_t> bytes = with(Change);
        std::uint64_t hash = 0xcbf29ce484222325ull; // the file's FNV-1a over all after the header
        for (std::size_t i = 32; i < bytes.size(); ++i) {
            hash = (hash ^ bytes[i]) * 0x100000001b3ull;
        }
        for (int i = 0; i < 8; ++i) {
            bytes[24 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hash >> (8 * i));
        }
        return bytes;
    };
    std::string sealed;
    ASSERT_TRUE(TPatternTables::Parse(resealed([](auto&) {}), sealed)) << sealed;
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"header only", with([](auto& b) { b.resize(32); })},
        {"truncated", with([](auto& b) { b.resize(b.size() - 1); })},
        {"one byte too many", with([](auto& b) { b.push_back(0); })},
        {"another magic", with([](auto& b) { b[0] = 'X'; })},
        {"the first version's file", with([](auto& b) { b[8] = 1; })},
        {"a size field changed", with([](auto& b) { b[20] ^= 1; })},
        {"a table entry changed", with([](auto& b) { b[b.size() / 2] ^= 0x10; })},
        {"the last entry changed", with([](auto& b) { b.back() ^= 1; })},
        {"the checksum changed", with([](auto& b) { b[24] ^= 1; })},
        // Damage that the checksum was made to agree with: the detours must still read.
        {"a detour's way out of range", resealed([&](auto& b) { b[detours + 5] = 4; })},
        {"a detour longer than any", resealed([&](auto& b) { b[detours + 4] = 13; })},
        {"a detour of one move", resealed([&](auto& b) { b[detours + 4] = 1; })},
        {"one detour more than there are", resealed([&](auto& b) { ++b[detours]; })},
        {"one detour fewer than there are", resealed([&](auto& b) { --b[detours]; })},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(TPatternTables::Parse(bytes, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }

    std::string error;
    EXPECT_FALSE(TPatternTables::Load(::testing::TempDir() + "no/such/patterns.bin", error));
    EXPECT_NE(error.find("no/such/patterns.bin"), std::string::npos) << error;
    const std::string cut = ::testing::TempDir() + "patterns_cut.bin";
    {
        std::ofstream out(cut, std::ios::binary);
        out.write(reinterpret_cast<const char*>(good.data()), 1000);
    }
    EXPECT_FALSE(TPatternTables::Load(cut, error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    std::remove(cut.c_str());
}

} // namespace
