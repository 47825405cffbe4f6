// The history of won games: which wins it keeps, its text, the merge of two running copies'
// games on one file, foreign and corrupt texts, and extreme figures.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "history.h"

namespace {

constexpr TWallTime Noon = 1793534400000; // 2026-11-01 12:00 UTC

// A win the player's own slide made.
TWin Won(int Width, int Level, int Moves, std::optional<int> Fewest, TMilliseconds Time,
         bool Unaided = true) {
    return TWin{Level, Moves, Fewest, Time, true, Unaided, Width};
}

// The text of a store as another copy of the game finds the file, with its own wins added.
std::string Saved(const std::string& File, const THistory& Unsaved) {
    THistory merged = THistory::Parse(File).History;
    merged.Merge(Unsaved);
    return merged.Serialise();
}

TEST(History, KeepsTheWinsTheRecordsCountOnceEach) {
    THistory history;
    EXPECT_TRUE(history.AddWin(Won(3, 2, 20, 16, 9000), 0, Noon));
    EXPECT_FALSE(history.AddWin(Won(3, ShuffleLevel, 30, 22, 100), 0, Noon + 1))
        << "the 3x3 shuffle is neither timed nor kept";
    TWin bySolve = Won(4, 1, 3, 25, 100, false);
    bySolve.ByPlayer = false;
    EXPECT_FALSE(history.AddWin(bySolve, 22, Noon + 2)) << "Solve won it, not the player";
    EXPECT_TRUE(history.AddWin(Won(4, ShuffleLevel, 60, std::nullopt, 80000, false), 3, Noon + 3));
    EXPECT_TRUE(history.AddWin(Won(5, ShuffleLevel, 150, std::nullopt, 300000), 0, Noon + 4));
    EXPECT_FALSE(history.AddWin(Won(3, 2, 20, 16, 9000), 0, Noon)) << "the same game again";
    ASSERT_EQ(history.Games().size(), 3u);
    EXPECT_EQ(history.Games()[0], (TWonGame{Noon, 3, 2, 20, 16, 9000, 0, true}));
    EXPECT_EQ(history.Games()[1], (TWonGame{Noon + 3, 4, 0, 60, std::nullopt, 80000, 3, false}));
    EXPECT_FALSE(history.Add(TWonGame{Noon, 6, 0, 1, 1, 1, 0, true})) << "no such width";
    EXPECT_FALSE(history.Add(TWonGame{Noon, 3, MaxLevels, 1, 1, 1, 0, true})) << "nor level";
}

TEST(History, MovesOverTheFewestAreCountedAsTheRecordsCountThem) {
    EXPECT_EQ((TWonGame{0, 3, 1, 17, 13}.Over()), 4);
    EXPECT_EQ((TWonGame{0, 4, 1, 40, 52}.Over()), 0) << "hints made the rest of the moves";
    EXPECT_EQ((TWonGame{0, 4, 0, 70, std::nullopt}.Over()), std::nullopt);
    EXPECT_EQ((TWonGame{0, 5, 0, 150, std::nullopt}.Over()), 150) << "no fewest on 5x5";
    EXPECT_EQ((TWonGame{0, 3, 1, MostCount, 0}.Over()), MostCount);
}

TEST(History, SurvivesItsTextInTheOrderPlayed) {
    THistory history;
    history.AddWin(Won(4, 3, 61, 45, 123456), 0, Noon + 60000);
    history.AddWin(Won(3, 1, 12, 10, 4500), 0, Noon);
    history.AddWin(Won(4, ShuffleLevel, 70, std::nullopt, 99000, false), 2, Noon + 30000);
    const std::string text = history.Serialise();
    EXPECT_EQ(text, "mosaro-history 1\n"
                    "1793534400000 3 1 12 10 4500 0 1\n"
                    "1793534430000 4 0 70 - 99000 2 0\n"
                    "1793534460000 4 3 61 45 123456 0 1\n");
    const THistory::TParsed parsed = THistory::Parse(text);
    EXPECT_FALSE(parsed.Corrupt);
    EXPECT_FALSE(parsed.Foreign);
    EXPECT_EQ(parsed.History, history);
    EXPECT_EQ(THistory::Parse("mosaro-history 1\r\n1 3 1 12 10 4500 0 1\r\n\n").History.Games(),
              (std::vector<TWonGame>{{1, 3, 1, 12, 10, 4500, 0, true}}));
    // Lines out of order lose nothing; a line twice is one game, and not as it was written.
    const THistory::TParsed shuffled =
        THistory::Parse("mosaro-history 1\n9 3 1 12 10 4500 0 1\n5 3 1 13 10 4500 0 1\n");
    EXPECT_FALSE(shuffled.Corrupt);
    EXPECT_EQ(shuffled.History.Games().front().When, 5);
    const THistory::TParsed twice =
        THistory::Parse("mosaro-history 1\n9 3 1 12 10 4500 0 1\n9 3 1 12 10 4500 0 1\n");
    EXPECT_TRUE(twice.Corrupt);
    EXPECT_EQ(twice.History.Games().size(), 1u);
    const THistory::TParsed empty = THistory::Parse("");
    EXPECT_FALSE(empty.Corrupt) << "an empty file holds nothing to keep and is ours";
    EXPECT_FALSE(empty.Foreign);
}

// Two copies of the game run at once, each saving its own wins into the file as it stands at
// the save: each keeps the other's games, and merging the same games again counts none twice.
TEST(History, TwoCopiesSavingIntoOneFileKeepEachOthersGamesOnce) {
    std::string file;
    THistory first;
    first.AddWin(Won(3, 1, 12, 10, 4000), 0, Noon);
    THistory second;
    second.AddWin(Won(4, 2, 40, 33, 60000), 0, Noon + 5);
    file = Saved(file, first);
    file = Saved(file, second);
    // The first copy's next win; it saves everything it knows again, the first win with it.
    first.AddWin(Won(3, 1, 11, 10, 3500), 0, Noon + 10);
    file = Saved(file, first);
    file = Saved(file, second);

    const THistory::TParsed parsed = THistory::Parse(file);
    EXPECT_FALSE(parsed.Corrupt);
    ASSERT_EQ(parsed.History.Games().size(), 3u) << file;
    EXPECT_EQ(parsed.History.Games()[0].When, Noon);
    EXPECT_EQ(parsed.History.Games()[1].When, Noon + 5);
    EXPECT_EQ(parsed.History.Games()[2].When, Noon + 10);
    THistory all = first;
    all.Merge(second);
    all.Merge(second);
    EXPECT_EQ(all, parsed.History);
}

TEST(History, CorruptLinesAreLeftOutAndTheRestKept) {
    const char* bad[] = {
        "1 3 1 12 10 4500 0",           // a field missing
        "1 3 1 12 10 4500 0 1 7",       // one too many
        "1 2 1 12 10 4500 0 1",         // no such width
        "1 6 1 12 10 4500 0 1",         // nor this
        "1 3 5 12 10 4500 0 1",         // no such level
        "-1 3 1 12 10 4500 0 1",        // a moment before the clock's origin
        "1 3 1 +12 10 4500 0 1",        // a sign
        "1 3 1 12 x 4500 0 1",          // not a number
        "1 3 1 12 10 -4500 0 1",        // a negative time
        "1 3 1 12 10 4500 0 2",         // unaided neither yes nor no
        "1 3 1 2147483648 10 4500 0 1", // beyond an int
        "1 3 1 12 10 9223372036854775808 0 1",
        "1 3 1 12 10 4500 0 1\t", // a tab is not a space
    };
    for (const char* line : bad) {
        const std::string text = std::string("mosaro-history 1\n5 3 1 12 10 4500 0 1\n") + line +
                                 "\n7 4 0 70 - 9000 1 0";
        const THistory::TParsed parsed = THistory::Parse(text);
        EXPECT_TRUE(parsed.Corrupt) << line;
        EXPECT_FALSE(parsed.Foreign) << line;
        EXPECT_EQ(parsed.History.Games(),
                  (std::vector<TWonGame>{{5, 3, 1, 12, 10, 4500, 0, true},
                                         {7, 4, 0, 70, std::nullopt, 9000, 1, false}}))
            << line;
    }
}

TEST(History, TextWithoutTheHeaderIsForeignAndRejectedWhole) {
    for (const char* text :
         {"1 3 1 12 10 4500 0 1\n", "mosaro-history 2\n1 3 1 12 10 4500 0 1\n",
          "\xef\xbb\xbfmosaro-history 1\n1 3 1 12 10 4500 0 1\n", "mosaro-records 1\n1 1 0 1\n",
          "mosaro-history 1 \n", "\xff\xfe garbage"}) {
        const THistory::TParsed parsed = THistory::Parse(text);
        EXPECT_TRUE(parsed.Foreign) << text;
        EXPECT_TRUE(parsed.Corrupt) << text;
        EXPECT_TRUE(parsed.History.Games().empty()) << text;
    }
}

TEST(History, ExtremeFiguresAreWrittenAsTheReaderTakesThem) {
    THistory history;
    // A clock gone wrong (before 1970, a negative time), and every figure at its top.
    history.AddWin(Won(3, 1, MostCount, 0, MostTime), MostCount, MostWallTime);
    history.AddWin(Won(4, 4, 0, MostCount, -5), 0, -1000);
    history.Add(TWonGame{3, 5, 0, -3, -7, 10, -2, true});
    const THistory::TParsed parsed = THistory::Parse(history.Serialise());
    EXPECT_FALSE(parsed.Corrupt) << history.Serialise();
    EXPECT_EQ(parsed.History, history);
    EXPECT_EQ(parsed.History.Games(), (std::vector<TWonGame>{{0, 4, 4, 0, MostCount, 0, 0, true},
                                                             {3, 5, 0, 0, 0, 10, 0, true},
                                                             {MostWallTime, 3, 1, MostCount, 0,
                                                              MostTime, MostCount, true}}));
    EXPECT_EQ(parsed.History.Games().back().Over(), MostCount);
}

} // namespace
