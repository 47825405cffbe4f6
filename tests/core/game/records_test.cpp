// The records: which won game is a level's best, and the text they are kept in.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "records.h"

namespace {

// A win the player's own slide made, with or without help.
TWin Won(int Level, int Moves, int Optimum, TMilliseconds Time, bool Unaided = true) {
    return TWin{Level, Moves, Optimum, Time, true, Unaided};
}

TEST(Records, BestIsFewestMovesOverTheOptimumThenTheShortestTime) {
    TRecords records;
    EXPECT_TRUE(records.AddWin(Won(2, 20, 16, 9000)));   // 4 over
    EXPECT_FALSE(records.AddWin(Won(2, 21, 16, 1000)));  // 5 over, faster: not better
    EXPECT_TRUE(records.AddWin(Won(2, 19, 16, 20000)));  // 3 over, slower: better
    EXPECT_FALSE(records.AddWin(Won(2, 19, 16, 20000))); // a tie is no new best
    EXPECT_TRUE(records.AddWin(Won(2, 19, 16, 19999)));
    EXPECT_FALSE(records.AddWin(Won(2, 16, 16, 100, false))); // with help: won, never a best
    EXPECT_EQ(records.At(2).Won, 6);
    EXPECT_EQ(records.At(2).Best, (TResult{3, 19999}));
    EXPECT_EQ(records.At(1).Won, 0);
    EXPECT_FALSE(records.At(1).Best);
}

TEST(Records, OnlyALevelGameThePlayerFinishedCounts) {
    TRecords records;
    EXPECT_FALSE(records.AddWin(Won(1, 30, 22, 100, false)));
    EXPECT_EQ(records.At(1), (TLevelRecord{1, std::nullopt})) << "helped: won, no best";
    TWin bySolve = Won(1, 0, 22, 100);
    bySolve.ByPlayer = false;
    EXPECT_FALSE(records.AddWin(bySolve));
    EXPECT_FALSE(records.AddWin(Won(ShuffleLevel, 22, 22, 100)));
    EXPECT_EQ(records.At(1).Won, 1) << "a game Solve finished is no game won";
    EXPECT_EQ(records.At(ShuffleLevel), TLevelRecord()) << "the shuffle keeps no records";
}

// A larger board's uniform draw is a game like a level's. On 5x5, where no optimum can be known,
// the best is the fewest moves, then the shortest time; on 4x4 it is measured against the start's
// fewest moves, and a win whose start was never solved counts but cannot be compared.
TEST(Records, ALargerBoardsDrawCountsAndIsMeasuredAsItsSizeAllows) {
    const auto drawn = [](int Width, int Moves, std::optional<int> Optimum, TMilliseconds Time) {
        return TWin{ShuffleLevel, Moves, Optimum, Time, true, true, Width};
    };
    TRecords five;
    EXPECT_FALSE(five.AddWin(drawn(3, 40, std::nullopt, 100))) << "the 3x3 shuffle";
    EXPECT_TRUE(five.AddWin(drawn(5, 120, std::nullopt, 90000)));
    EXPECT_FALSE(five.AddWin(drawn(5, 121, std::nullopt, 1000)));
    EXPECT_TRUE(five.AddWin(drawn(5, 118, std::nullopt, 99000)));
    EXPECT_EQ(five.At(ShuffleLevel), (TLevelRecord{3, TResult{118, 99000}}));
    EXPECT_EQ(TRecords::Parse(five.Serialise()).Records, five);

    TRecords four;
    EXPECT_TRUE(four.AddWin(drawn(4, 70, 50, 90000)));
    EXPECT_FALSE(four.AddWin(drawn(4, 3, std::nullopt, 1000))) << "three moves, but over what?";
    EXPECT_TRUE(four.AddWin(drawn(4, 60, 52, 99000)));
    EXPECT_EQ(four.At(ShuffleLevel), (TLevelRecord{3, TResult{8, 99000}}));
}

TEST(Records, MergeAddsTheGamesAndKeepsTheBetterBest) {
    TRecords mine;
    mine.AddWin(Won(1, 12, 10, 500));
    mine.AddWin(Won(2, 20, 16, 900, false));
    TRecords theirs;
    theirs.AddWin(Won(1, 11, 10, 9000));
    theirs.AddWin(Won(1, 14, 10, 100));
    theirs.AddWin(Won(3, 24, 21, 7000));
    mine.Merge(theirs);
    EXPECT_EQ(mine.At(1), (TLevelRecord{3, TResult{1, 9000}}));
    EXPECT_EQ(mine.At(2), (TLevelRecord{1, std::nullopt}));
    EXPECT_EQ(mine.At(3), (TLevelRecord{1, TResult{3, 7000}}));
}

TEST(Records, ExtremeFiguresAreWrittenAsTheReaderTakesThem) {
    TRecords records;
    // A very long game, one with a negative time from a clock gone wrong, and counts at the top.
    records.AddWin(Won(1, 1100, 12, 3600000));
    records.AddWin(Won(2, std::numeric_limits<int>::max(), 0, MostTime));
    records.AddWin(Won(3, 20, 40, -5));
    TRecords many;
    for (int i = 0; i < 3; ++i) {
        many.AddWin(Won(4, 30, 26, 1000));
    }
    TRecords full = TRecords::Parse("mosaro-records 1\n4 2147483647 0 1\n").Records;
    ASSERT_EQ(full.At(4).Won, MostGamesWon);
    full.Merge(many);
    full.AddWin(Won(4, 30, 26, 1000));
    EXPECT_EQ(full.At(4).Won, MostGamesWon) << "the count stops at the top, never wraps";
    records.Merge(full);

    const TRecords::TParsed parsed = TRecords::Parse(records.Serialise());
    EXPECT_FALSE(parsed.Corrupt) << records.Serialise();
    EXPECT_EQ(parsed.Records, records);
    EXPECT_EQ(parsed.Records.At(1).Best, (TResult{1088, 3600000}));
    EXPECT_EQ(parsed.Records.At(2).Best, (TResult{MostMovesOver, MostTime}));
    EXPECT_EQ(parsed.Records.At(3).Best, (TResult{0, 0}));
}

TEST(Records, SurviveTheirText) {
    TRecords records;
    records.AddWin(Won(1, 40, 22, 61000));
    records.AddWin(Won(3, 30, 24, 10, false));
    records.AddWin(Won(4, 31, 31, 123456789012));
    const std::string text = records.Serialise();
    EXPECT_EQ(text, "mosaro-records 1\n1 1 18 61000\n3 1 - -\n4 1 0 123456789012\n");
    const TRecords::TParsed parsed = TRecords::Parse(text);
    EXPECT_FALSE(parsed.Corrupt);
    EXPECT_EQ(parsed.Records, records);
    EXPECT_EQ(TRecords::Parse("mosaro-records 1\n").Records, TRecords());
    EXPECT_FALSE(TRecords::Parse("mosaro-records 1\r\n1 2 0 5\r\n").Corrupt);
    // An empty file holds nothing to keep and is not someone else's.
    EXPECT_FALSE(TRecords::Parse("").Corrupt);
    EXPECT_FALSE(TRecords::Parse("").Foreign);
}

TEST(Records, CorruptLinesAreLeftOutAndTheRestKept) {
    struct TCase {
        const char* Line;
    };
    const TCase bad[] = {
        {"5 1 0 10"},          // no such level
        {"-1 1 0 10"},         // nor this
        {"1 0 - -"},           // a record of no games
        {"1 -2 0 10"},         // a negative count
        {"1 2 0"},             // a field missing
        {"1 2 0 10 7"},        // one too many
        {"1 2 x 10"},          // not a number
        {"1 2 3 -4"},          // a negative time
        {"1 2 +3 4"},          // a sign
        {"1 2 - 10"},          // half a best
        {"1 99999999999 0 1"}, // beyond an int
        {"1 2 0 99999999999999999999"},
        {"0 1 0 10"}, // level 0 twice: the first one stands
    };
    for (const TCase& c : bad) {
        const std::string text =
            std::string("mosaro-records 1\n0 3 1 500\n") + c.Line + "\n2 4 - -";
        const TRecords::TParsed parsed = TRecords::Parse(text);
        EXPECT_TRUE(parsed.Corrupt) << c.Line;
        EXPECT_EQ(parsed.Records.At(0), (TLevelRecord{3, TResult{1, 500}})) << c.Line;
        EXPECT_EQ(parsed.Records.At(1), TLevelRecord()) << c.Line;
        EXPECT_EQ(parsed.Records.At(2), (TLevelRecord{4, std::nullopt})) << c.Line;
    }
}

TEST(Records, TextWithoutTheHeaderIsForeignAndRejectedWhole) {
    for (const char* text :
         {"0 1 0 10\n", "mosaro-records 2\n0 1 0 10\n", "\xef\xbb\xbfmosaro-records 1\n",
          "\xff\xfe garbage", "mosaro-records 1 \n1 1 0 1\n"}) {
        const TRecords::TParsed parsed = TRecords::Parse(text);
        EXPECT_TRUE(parsed.Foreign) << text;
        EXPECT_TRUE(parsed.Corrupt) << text;
        EXPECT_EQ(parsed.Records, TRecords()) << text;
    }
    EXPECT_FALSE(TRecords::Parse("mosaro-records 1\nnonsense\n").Foreign);
}

} // namespace
