// New 4x4 games of a level: every draw in its band with a solution that replays to the goal and is
// as short as a full search finds, spread over the band, repeatable from a seed, and a break.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "leveldraw.h"
#include "manhattan_search.h"
#include "solver4.h"
#include "patterntables.h"

namespace {

// The draw lies in Band, its solution replays to the goal, and a full search from its board finds
// no shorter one.
void ExpectFewestInBand(const TLevelDraw& Draw, const TLevel& Band) {
    const int distance = static_cast<int>(Draw.Cells.size());
    EXPECT_GE(distance, Band.Least);
    EXPECT_LE(distance, Band.Most);
    const std::optional<TBoard> end = Replay(Draw.Board, Draw.Cells);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->IsGoal());
    TSolver4 solver(Tables());
    const TSearchResult full = solver.Solve(CellsOf(Draw.Board));
    ASSERT_EQ(full.Status, TSearchStatus::Solved);
    EXPECT_EQ(full.Cells.size(), Draw.Cells.size());
    EXPECT_GE(Draw.Tries, 1);
    EXPECT_GT(Draw.Nodes, 0u);
}

// Each level's band, and single distances that make a walk's and a uniform draw's candidate step
// down their optimal path to it.
TEST(LevelDraw, DrawsLieInTheirBandWithAFewestMovesSolution) {
    struct TCase {
        TLevel Band;
        int Draws;
    };
    const TCase cases[] = {{Levels4[1], 6}, {Levels4[2], 6}, {Levels4[3], 4},
                           {Levels4[4], 2}, {{35, 35}, 3},   {{50, 50}, 2}};
    std::mt19937 random(1216);
    for (const TCase& c : cases) {
        for (int i = 0; i < c.Draws; ++i) {
            SCOPED_TRACE(testing::Message()
                         << "band " << c.Band.Least << "-" << c.Band.Most << " draw " << i);
            const std::optional<TLevelDraw> draw = DrawFourInBand(c.Band, Tables(), random);
            ASSERT_TRUE(draw);
            ExpectFewestInBand(*draw, c.Band);
        }
    }
}

// Below 50 the distances cover the band rather than gather at its foot.
TEST(LevelDraw, WalkedBandsSpreadOverTheirDistances) {
    std::mt19937 random(77);
    for (const int level : {1, 2}) {
        const TLevel band = Levels4[static_cast<std::size_t>(level)];
        std::multiset<int> distances;
        for (int i = 0; i < 16; ++i) {
            distances.insert(
                static_cast<int>(DrawFourInBand(band, Tables(), random).value().Cells.size()));
        }
        EXPECT_GE(std::set<int>(distances.begin(), distances.end()).size(), 5u)
            << "level " << level;
        EXPECT_LT(distances.count(band.Least), 8u) << "level " << level;
        EXPECT_GE(*distances.rbegin(), band.Least + 5) << "level " << level;
    }
}

TEST(LevelDraw, SameSeedSameBoard) {
    for (const int level : {1, 4}) {
        const TLevel band = Levels4[static_cast<std::size_t>(level)];
        std::mt19937 first(4242), second(4242);
        const std::optional<TLevelDraw> a = DrawFourInBand(band, Tables(), first);
        const std::optional<TLevelDraw> b = DrawFourInBand(band, Tables(), second);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Board, b->Board);
        EXPECT_EQ(a->Cells, b->Cells);
        // The generator moved on: the next draw is another board.
        EXPECT_NE(DrawFourInBand(band, Tables(), first).value().Board, a->Board)
            << "level " << level;
    }
}

TEST(LevelDraw, SetBreakReturnsEmpty) {
    const std::atomic<bool> stop{true};
    std::mt19937 random(5);
    for (const int level : {1, 3, 4}) {
        EXPECT_FALSE(
            DrawFourInBand(Levels4[static_cast<std::size_t>(level)], Tables(), random, &stop))
            << "level " << level;
    }
}

} // namespace
