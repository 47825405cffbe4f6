// The records: which won game is a level's best, and the text they are kept in.
#include <gtest/gtest.h>

#include <string>

#include "records.h"

namespace {

TEST(Records, BestIsFewestMovesOverTheOptimumThenTheShortestTime) {
    TRecords records;
    EXPECT_TRUE(records.AddWin(2, 20, 16, 0, 9000));   // 4 over
    EXPECT_FALSE(records.AddWin(2, 21, 16, 0, 1000));  // 5 over, faster: not better
    EXPECT_TRUE(records.AddWin(2, 19, 16, 0, 20000));  // 3 over, slower: better
    EXPECT_FALSE(records.AddWin(2, 19, 16, 0, 20000)); // a tie is no new best
    EXPECT_TRUE(records.AddWin(2, 19, 16, 0, 19999));
    EXPECT_FALSE(records.AddWin(2, 16, 16, 3, 100)); // with hints: won, never a best
    EXPECT_EQ(records.At(2).Won, 6);
    EXPECT_EQ(records.At(2).Best, (TResult{3, 19999}));
    EXPECT_EQ(records.At(1).Won, 0);
    EXPECT_FALSE(records.At(1).Best);
}

TEST(Records, AWinWithHintsOnlyCountsAsWon) {
    TRecords records;
    EXPECT_FALSE(records.AddWin(0, 30, 22, 1, 100));
    EXPECT_EQ(records.At(0).Won, 1);
    EXPECT_FALSE(records.At(0).Best);
}

TEST(Records, SurviveTheirText) {
    TRecords records;
    records.AddWin(0, 40, 22, 0, 61000);
    records.AddWin(3, 30, 24, 2, 10);
    records.AddWin(4, 31, 31, 0, 123456789012);
    const std::string text = records.Serialise();
    EXPECT_EQ(text, "mosaro-records 1\n0 1 18 61000\n3 1 - -\n4 1 0 123456789012\n");
    const TRecords::TParsed parsed = TRecords::Parse(text);
    EXPECT_FALSE(parsed.Corrupt);
    EXPECT_EQ(parsed.Records, records);
    EXPECT_EQ(TRecords::Parse("mosaro-records 1\n").Records, TRecords());
    EXPECT_FALSE(TRecords::Parse("mosaro-records 1\r\n1 2 0 5\r\n").Corrupt);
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

TEST(Records, TextWithoutTheHeaderIsRejectedWhole) {
    for (const char* text :
         {"", "0 1 0 10\n", "mosaro-records 2\n0 1 0 10\n", "\xff\xfe garbage"}) {
        const TRecords::TParsed parsed = TRecords::Parse(text);
        EXPECT_TRUE(parsed.Corrupt);
        EXPECT_EQ(parsed.Records, TRecords());
    }
}

} // namespace
