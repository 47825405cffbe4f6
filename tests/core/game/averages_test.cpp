// Averages of 5 and of 12 as speedcubers count them, and the statistics of one size and level.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "averages.h"

namespace {

using TFigures = std::vector<double>;

// A mean needs at least three figures, since one best and one worst are dropped before dividing.
// In 2 2 8 8 5 a single 2 and a single 8 go, leaving 2, 8 and 5 with a mean of 5.
TEST(Averages, DropTheBestAndTheWorstOnceEachHoweverManyTie) {
    struct TCase {
        TFigures Figures;
        std::optional<double> Mean;
    };
    const TCase cases[] = {
        {{}, std::nullopt},
        {{4, 6}, std::nullopt},
        {{4, 6, 5}, 5},
        {{4, 4, 4, 4, 4}, 4},
        {{2, 2, 8, 8, 5}, 5},       // one 2 and one 8 stay
        {{10, 10, 10, 1, 100}, 10}, // a fluke either way counts for nothing
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 6.5},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TrimmedMean(c.Figures), c.Mean) << c.Figures.size() << " figures";
    }
}

TEST(Averages, TheCurrentTheBestEverAndTheRunningAverageAlongTheGames) {
    const TFigures figures = {7, 3, 9, 4, 6, 1, 8};
    const TAverages five = Averages(figures, 5);
    EXPECT_DOUBLE_EQ(five.Current.value(), 6.0);   // 4 6 8
    EXPECT_DOUBLE_EQ(five.Best.value(), 13.0 / 3); // 3 4 6
    ASSERT_EQ(five.Running.size(), figures.size());
    // Running has one entry for each game, and the first four stay empty because a window of five
    // is not full before the fifth game.
    for (std::size_t game = 0; game < 4; ++game) {
        EXPECT_EQ(five.Running[game], std::nullopt) << game;
    }
    EXPECT_DOUBLE_EQ(five.Running[4].value(), 17.0 / 3); // 7 4 6
    EXPECT_DOUBLE_EQ(five.Running[5].value(), 13.0 / 3);
    EXPECT_DOUBLE_EQ(five.Running[6].value(), 6.0);

    const TAverages none = Averages(figures, 12);
    EXPECT_EQ(none.Current, std::nullopt) << "fewer games than the count";
    EXPECT_EQ(none.Best, std::nullopt);
    EXPECT_EQ(none.Running, std::vector<std::optional<double>>(figures.size()));
    EXPECT_EQ(Averages({}, 5).Current, std::nullopt);
    // A window of two would have nothing left once its best and worst are dropped.
    EXPECT_THROW(Averages(figures, 2), std::invalid_argument);

    // The best stays where it was when the latest games are worse.
    TFigures later = figures;
    // The last window is now these five alone; 20 and 40 drop out, while the best still comes from
    // the second to the sixth game.
    later.insert(later.end(), {20, 30, 25, 40, 22});
    const TAverages after = Averages(later, 5);
    EXPECT_DOUBLE_EQ(after.Best.value(), 13.0 / 3);
    EXPECT_DOUBLE_EQ(after.Current.value(), (25.0 + 30 + 22) / 3);
}

TEST(Averages, ExtremeTimesNeitherOverflowNorWrap) {
    // The ten figures left of twelve add up to far more than a 64-bit integer holds, so the sum
    // has to be made in floating point.
    const TFigures longest(12, static_cast<double>(MostTime));
    EXPECT_DOUBLE_EQ(Averages(longest, 12).Current.value(), static_cast<double>(MostTime));
    EXPECT_DOUBLE_EQ(Averages(longest, 5).Best.value(), static_cast<double>(MostTime));
}

// The unaided wins of one size and level: the times of all, the moves over the fewest of those
// whose figure is known; on 5x5, where none is, the moves themselves.
TEST(Statistics, AveragesTheUnaidedWinsOfOneSizeAndLevel) {
    THistory history;
    const auto add = [&history](TWallTime When, int Width, int Level, int Moves,
                                std::optional<int> Fewest, TMilliseconds Time, bool Unaided) {
        ASSERT_TRUE(history.Add(TWonGame{When, Width, Level, Moves, Fewest, Time, 0, Unaided}));
    };
    add(1, 3, 1, 12, 10, 1000, true);
    add(2, 3, 1, 10, 10, 500, false);
    add(3, 3, 1, 20, 10, 3000, true);
    add(4, 4, 1, 30, 24, 700, true); // another size
    add(5, 3, 1, 14, std::nullopt, 2000, true);
    add(6, 3, 2, 30, 18, 100, true); // another level
    add(7, 3, 1, 15, 10, 4000, true);
    add(8, 3, 1, 11, 10, 1500, true);
    add(9, 3, 1, 13, 10, 2500, true);
    add(10, 5, 0, 150, std::nullopt, 90000, true);

    // Games lists the positions in the history, from 0, and includes the aided win at 1. Time
    // leaves that one out, and Moves also leaves out 4, whose fewest is unknown.
    const TStatistics three = Statistics(history, 3, 1);
    EXPECT_EQ(three.Games, (std::vector<std::size_t>{0, 1, 2, 4, 6, 7, 8}));
    EXPECT_EQ(three.Time.Games, (std::vector<std::size_t>{0, 2, 4, 6, 7, 8}));
    EXPECT_EQ(three.Time.Figures, (TFigures{1000, 3000, 2000, 4000, 1500, 2500}));
    // The last five times are 3000, 2000, 4000, 1500 and 2500; without 4000 and 1500 they add up
    // to 7500. The best window is the first five, without 1000 and 4000.
    EXPECT_DOUBLE_EQ(three.Time.Of5.Current.value(), 7500.0 / 3);
    EXPECT_DOUBLE_EQ(three.Time.Of5.Best.value(), 6500.0 / 3);
    EXPECT_EQ(three.Time.Of12.Current, std::nullopt);
    EXPECT_EQ(three.Moves.Games, (std::vector<std::size_t>{0, 2, 6, 7, 8}));
    EXPECT_EQ(three.Moves.Figures, (TFigures{2, 10, 5, 1, 3}));
    // Five figures make just one window, so the current and the best are the same: 2, 5 and 3 over
    // three.
    EXPECT_DOUBLE_EQ(three.Moves.Of5.Current.value(), 10.0 / 3);
    EXPECT_DOUBLE_EQ(three.Moves.Of5.Best.value(), 10.0 / 3);

    const TStatistics five = Statistics(history, 5, 0);
    EXPECT_EQ(five.Moves.Figures, (TFigures{150}));
    EXPECT_EQ(five.Moves.Of5.Current, std::nullopt);
    EXPECT_TRUE(Statistics(history, 4, 2).Games.empty());
}

} // namespace
