// The distance table against the puzzle's known figures and the solver's optimal solutions; the
// draws by distance and by level band.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "distance.h"
#include "game.h"
#include "rank.h"
#include "solver.h"

namespace {

constexpr TCells Goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};

// Positions at each distance from 1 2 3 4 5 6 7 8 0, as published for the 3x3 puzzle.
constexpr std::size_t KnownCounts[32] = {1,     2,     4,     8,     16,    20,    39,    62,
                                         116,   152,   286,   396,   748,   1024,  1893,  2512,
                                         4485,  5638,  9529,  10878, 16993, 17110, 23952, 20224,
                                         24047, 15578, 14560, 6274,  3910,  760,   221,   2};

// Gives one of the 9! arrangements of 0 to 8. Half of them cannot reach the goal, so a caller that
// needs solvable positions has to filter the result through the table.
TCells RandomOrder(std::mt19937& Random) {
    TCells cells{};
    std::iota(cells.begin(), cells.end(), 0);
    std::shuffle(cells.begin(), cells.end(), Random);
    return cells;
}

// Runs a whole search on the solver's own thread and reads Status and Solution only after WaitFor.
// Solution leaves out the start, so its size is the number of moves; the solved start is the one
// exception, answered with one entry for zero moves.
int SolutionLength(const TCells& Start) {
    TSolver solver;
    solver.SetStart(TMove(Start));
    solver.Resume();
    solver.WaitFor();
    EXPECT_EQ(solver.Status, 0);
    return static_cast<int>(solver.Solution.size());
}

TEST(DistanceTable, CountsPerDistanceAreTheKnownFigures) {
    const TDistanceTable& table = TDistanceTable::Get();
    std::size_t total = 0;
    for (int d = 0; d <= TDistanceTable::MaxDistance; ++d) {
        // The known figures add up to 181440, half of 9!, so a position that is missed or counted
        // twice shows both at its distance and in the total.
        EXPECT_EQ(table.CountAt(d), KnownCounts[d]) << "distance " << d;
        total += table.CountAt(d);
    }
    EXPECT_EQ(total, 181440u);
    EXPECT_EQ(table.CountAt(31), 2u);
    EXPECT_EQ(table.CountAt(32), 0u);
    EXPECT_EQ(table.CountAt(-1), 0u);
    EXPECT_LE(table.Bytes(), 512u * 1024u);
}

TEST(DistanceTable, KnownPositions) {
    struct TCase {
        TCells Cells;
        int Distance;
    };
    // Apart from the exchanged pair, the unsolvable rows are not arrangements of 0 to 8 at all;
    // Distance takes such input and answers it with the same value.
    const TCase cases[] = {
        {Goal, 0},
        {{1, 2, 3, 4, 5, 6, 7, 0, 8}, 1},
        {{1, 2, 3, 4, 5, 0, 7, 8, 6}, 1},
        {{8, 6, 7, 2, 5, 4, 3, 0, 1}, 31},
        {{6, 4, 7, 8, 5, 0, 3, 2, 1}, 31},
        {{1, 2, 3, 4, 5, 6, 8, 7, 0}, TDistanceTable::Unsolvable}, // two tiles exchanged
        {{1, 2, 3, 4, 5, 6, 7, 8, 8}, TDistanceTable::Unsolvable}, // no empty cell
        {{1, 2, 3, 4, 5, 6, 7, 9, 0}, TDistanceTable::Unsolvable}, // no such tile
        {{-1, 2, 3, 4, 5, 6, 7, 8, 0}, TDistanceTable::Unsolvable},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TDistanceTable::Get().Distance(c.Cells), c.Distance)
            << testing::PrintToString(c.Cells);
    }
}

TEST(DistanceTable, RankAndUnrankAreInverse) {
    std::mt19937 random(9);
    for (int i = 0; i < 2000; ++i) {
        const TCells cells = RandomOrder(random);
        const std::uint32_t rank = PositionRank::Rank(cells);
        ASSERT_LT(rank, PositionRank::Count);
        ASSERT_EQ(PositionRank::Unrank(rank), cells);
    }
    // The two ends fix the numbering as well as the round trip: ascending cells are rank 0 and
    // descending cells are the last rank.
    EXPECT_EQ(PositionRank::Unrank(0), (TCells{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(PositionRank::Unrank(PositionRank::Count - 1), (TCells{8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(DistanceTable, EqualsTheSolversSolutionLength) {
    std::mt19937 random(181440);
    const TDistanceTable& table = TDistanceTable::Get();
    for (int tried = 0; tried < 300;) {
        const TCells start = RandomOrder(random);
        const int distance = table.Distance(start);
        if (distance == TDistanceTable::Unsolvable) {
            continue;
        }
        ++tried;
        // The solver answers a solved start with the goal itself: one entry.
        EXPECT_EQ(std::max(distance, 1), SolutionLength(start)) << testing::PrintToString(start);
    }
}

TEST(DistanceTable, ANeighbourIsOneCloserOrOneFurther) {
    std::mt19937 random(3);
    const TDistanceTable& table = TDistanceTable::Get();
    for (int i = 0; i < 1000; ++i) {
        const TMove position(table.DrawAt(static_cast<int>(random() % 32), random));
        const int d = table.Distance(position.Cells);
        // The goal has nothing closer, so it passes from the start; elsewhere some child must be
        // at d - 1, or no shortest path would lead on from here.
        bool closer = d == 0;
        for (int k = 0; k < position.ChildCount(); ++k) {
            const int n = table.Distance(position.MakeChild(k)->Cells);
            // A move swaps the empty cell with a neighbour and so flips the parity of the
            // arrangement; two adjacent positions can therefore never share a distance. At 31, the
            // maximum, each child must be at 30.
            ASSERT_EQ(std::abs(n - d), 1);
            closer = closer || n == d - 1;
        }
        EXPECT_TRUE(closer);
    }
}

TEST(DistanceTable, BuiltOnceWhenManyThreadsAskFirst) {
    std::vector<const TDistanceTable*> seen(4);
    std::vector<std::thread> threads;
    for (auto& table : seen) {
        // Each thread writes its own slot, and seen has its full size beforehand, so the captured
        // references stay valid; the slots are read only after the joins.
        threads.emplace_back([&table] { table = &TDistanceTable::Get(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const TDistanceTable* table : seen) {
        EXPECT_EQ(table, &TDistanceTable::Get());
    }
}

TEST(DistanceTable, DrawsHitTheDistanceAskedAndReachEveryPositionThere) {
    const TDistanceTable& table = TDistanceTable::Get();
    std::mt19937 random(5);
    for (int d = 0; d <= TDistanceTable::MaxDistance; ++d) {
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(table.Distance(table.DrawAt(d, random)), d);
        }
    }
    // Every position at the distance, about equally often: the four at 2, the eight at 3, the
    // two at 31.
    for (const int d : {2, 3, 31}) {
        std::map<TCells, int> drawn;
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            ++drawn[table.DrawAt(d, random)];
        }
        ASSERT_EQ(drawn.size(), table.CountAt(d)) << "distance " << d;
        const double expected = static_cast<double>(draws) / static_cast<double>(drawn.size());
        for (const auto& [cells, times] : drawn) {
            // With 4000 draws the allowed band is 750 to 1250 for the four positions at 2, 375 to
            // 625 for the eight at 3 and 1500 to 2500 for the two at 31, wide enough that chance
            // alone hardly ever leaves it.
            EXPECT_NEAR(times, expected, expected * 0.25) << testing::PrintToString(cells);
        }
    }
}

TEST(DistanceTable, LevelDrawsStayInTheirBandAndCoverIt) {
    std::mt19937 random(7);
    for (std::size_t level = 1; level < Levels.size(); ++level) {
        std::map<int, int> distances;
        for (int i = 0; i < 600; ++i) {
            ++distances[TDistanceTable::Get().Distance(
                NewBoard(static_cast<int>(level), Goal, random))];
        }
        EXPECT_EQ(distances.begin()->first, Levels[level].Least) << "level " << level;
        EXPECT_EQ(distances.rbegin()->first, Levels[level].Most) << "level " << level;
        // Both limits were met above, so this count proves that no distance between them was
        // missed: a band from 5 to 8 would need four different keys.
        EXPECT_EQ(distances.size(),
                  static_cast<std::size_t>(Levels[level].Most - Levels[level].Least + 1));
    }
}

} // namespace
