// The history's games as CSV: the moments in UTC against dates worked out elsewhere, the columns
// of every kind of game, the games chosen in the order asked, and the largest figures written out
// in full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export.h"

namespace {

TEST(Export, MomentsAreUtcToTheMillisecond) {
    // Each against a date known apart from this code (Python's datetime; the last is Java's
    // Instant.ofEpochMilli(Long.MAX_VALUE)).
    const std::vector<std::pair<TWallTime, std::string>> moments = {
        {0, "1970-01-01T00:00:00.000Z"},
        {951786123004, "2000-02-29T01:02:03.004Z"},
        {4107542400000, "2100-03-01T00:00:00.000Z"},
        {1767225599999, "2025-12-31T23:59:59.999Z"},
        {MostWallTime, "292278994-08-17T07:12:55.807Z"},
    };
    for (const auto& [when, text] : moments) {
        EXPECT_EQ(UtcText(when), text) << when;
    }
}

TEST(Export, EachGameIsALineOfItsFiguresInTheOrderAsked) {
    THistory history;
    ASSERT_TRUE(history.Add(TWonGame{1767225600000, 3, 2, 20, 16, 83456, 0, true}));
    ASSERT_TRUE(history.Add(TWonGame{1767225600001, 4, 0, 70, std::nullopt, 5, 3, false}));
    ASSERT_TRUE(history.Add(TWonGame{1767225600002, 5, 0, 150, std::nullopt, 300000, 0, true}));
    ASSERT_TRUE(history.Add(TWonGame{1767225600003, 4, 1, 20, 25, 1000, 6, false}));
    const std::string header = "won_utc,width,level,moves,fewest,over,time_s,hints,unaided\r\n";
    const std::vector<std::size_t> chosen = {3, 0, 2, 1};
    EXPECT_EQ(GamesCsv(history, chosen), header +
                                             "2026-01-01T00:00:00.003Z,4,1,20,25,0,1.000,6,0\r\n"
                                             "2026-01-01T00:00:00.000Z,3,2,20,16,4,83.456,0,1\r\n"
                                             "2026-01-01T00:00:00.002Z,5,0,150,,,300.000,0,1\r\n"
                                             "2026-01-01T00:00:00.001Z,4,0,70,,,0.005,3,0\r\n")
        << "no fewest, no moves over them: on 5x5 too, where the window counts the moves";
    EXPECT_EQ(GamesCsv(history, {}), header);
}

TEST(Export, TheLargestFiguresAreWrittenWhole) {
    THistory history;
    ASSERT_TRUE(
        history.Add(TWonGame{MostWallTime, 4, 4, MostCount, 0, MostTime, MostCount, false}));
    const std::size_t only = 0;
    EXPECT_EQ(GamesCsv(history, {&only, 1}),
              "won_utc,width,level,moves,fewest,over,time_s,hints,unaided\r\n"
              "292278994-08-17T07:12:55.807Z,4,4,2147483647,0,2147483647,9223372036854775.807,"
              "2147483647,0\r\n");
}

} // namespace
