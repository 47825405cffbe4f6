// Positions as text: what reads as a board, the fault and the command line's words for what does
// not, why an unsolvable board is one, and boards written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "board.h"
#include "position.h"

namespace {

using namespace std::string_literals;

// The goal's cells with Change applied, as text.
std::string Cells(int Width, void (*Change)(std::vector<int>&) = nullptr) {
    std::vector<int> cells(static_cast<std::size_t>(Width * Width));
    std::iota(cells.begin(), cells.end(), 1);
    cells.back() = 0;
    // Change gets the finished goal, empty cell included, so it can plant one fault at a known
    // cell and leave the rest correct.
    if (Change) {
        Change(cells);
    }
    std::string text;
    for (const int cell : cells) {
        // The space after every number, the last included, lets a caller append more: Cells(5) +
        // "25" reads as 26 numbers.
        text += std::to_string(cell) + " ";
    }
    return text;
}

TEST(Position, ReadsEveryWayOfWritingIt) {
    const TBoard goal = TBoard::Goal(3);
    // Cell 7 lies beside the goal's empty cell 8, so the slide cannot be refused. Tile 8 moves to
    // the end, giving 1 to 7, then 0, then 8.
    const TBoard slid = *goal.AfterSlide(7);
    // The byte-order mark is kept in a literal of its own because a hex escape takes in every hex
    // digit after it, and the 1 that follows would become part of the last byte.
    const struct {
        const char* Name;
        std::string Text;
        TBoard Board;
    } cases[] = {
        {"spaces", "1 2 3 4 5 6 7 8 0", goal},
        {"rows by slashes", "1 2 3 / 4 5 6 / 7 8 0", goal},
        {"commas, no spaces", "1,2,3,4,5,6,7,0,8", slid},
        {"separators doubled", ",,1 ,2//3 4\t5 6\v7\f0\r8,", slid},
        {"a byte-order mark first",
         "\xEF\xBB\xBF"
         "1 2 3 4 5 6 7 0 8",
         slid},
        {"leading zeros", "01 2 3 4 5 6 7 00 0008", slid},
        {"4x4", Cells(4), TBoard::Goal(4)},
        {"5x5", Cells(5), TBoard::Goal(5)},
    };
    for (const auto& c : cases) {
        const TParsedPosition parsed = ParsePosition(c.Text);
        // Must hold before the board is dereferenced below; on failure the message tells what the
        // parser objected to.
        ASSERT_TRUE(parsed.Board) << c.Name << ": " << PositionErrorText(parsed.Error);
        EXPECT_EQ(*parsed.Board, c.Board) << c.Name;
    }
}

// The command line's messages, word for word, for every kind of fault and the order they are
// looked for in; a bad token shown shortened and with what a terminal would act on escaped.
TEST(Position, SaysWhatIsWrongInTheCommandLinesWords) {
    // Text is a std::string so that the NUL row keeps its full four characters. The rows also fix
    // the order of checks: a bad token comes before a bad count, and after that the first number
    // at fault from the left decides, so "1 1 ... 99" reports the repeat and "99 1 1 ..." the
    // range. The board's width is taken from the count, 9 numbers meaning 3x3. In the row cut by
    // characters, 19 z's and one two-byte letter make 20 characters in 21 bytes, and all of them
    // are kept.
    const struct {
        const char* Name;
        std::string Text;
        std::string Message;
    } cases[] = {
        {"nothing", "", "0 numbers; a position has 9, 16 or 25"},
        {"blanks", " \t\r", "0 numbers; a position has 9, 16 or 25"},
        {"a form feed", "\f", "0 numbers; a position has 9, 16 or 25"},
        {"a vertical tab", "\v", "0 numbers; a position has 9, 16 or 25"},
        {"a byte-order mark alone", "\xEF\xBB\xBF", "0 numbers; a position has 9, 16 or 25"},
        {"three numbers", "1 2 3", "3 numbers; a position has 9, 16 or 25"},
        {"one too many for 5x5", Cells(5) + "25", "26 numbers; a position has 9, 16 or 25"},
        {"a letter", "1,2,3 / 4,x,6 / 7,8,0", "\"x\" is not a number"},
        {"a bad token before a bad count", "1 2 x", "\"x\" is not a number"},
        {"a minus zero", "-0 1 2 3 4 5 6 7 8", "\"-0\" is not a number"},
        {"a plus", "+1 2 3 4 5 6 7 8 0", "\"+1\" is not a number"},
        {"a minus one", "-1 1 2 3 4 5 6 7 8", "\"-1\" is not a number"},
        {"a decimal point", "1.0 2 3 4 5 6 7 8 0", "\"1.0\" is not a number"},
        {"past int", "99999999999 1 2 3 4 5 6 7 8", "\"99999999999\" is not a number"},
        {"a 9 on 3x3", "1 2 3 4 5 6 7 8 9", "9 is out of range on a 3x3 board (0 to 8)"},
        {"a 16 on 4x4", Cells(4, [](std::vector<int>& C) { C[3] = 16; }),
         "16 is out of range on a 4x4 board (0 to 15)"},
        {"a 25 on 5x5", Cells(5, [](std::vector<int>& C) { C[24] = 25; }),
         "25 is out of range on a 5x5 board (0 to 24)"},
        {"a number twice", "1 1 2 3 4 5 6 7 8", "1 appears twice"},
        {"twice before out of range", "1 1 2 3 4 5 6 7 99", "1 appears twice"},
        {"out of range before twice", "99 1 1 3 4 5 6 7 8",
         "99 is out of range on a 3x3 board (0 to 8)"},
        {"a long token", std::string(100000, 'y'), "\"yyyyyyyyyyyyyyyyyyyy...\" is not a number"},
        {"twenty characters are not cut", std::string(20, 'y'),
         "\"yyyyyyyyyyyyyyyyyyyy\" is not a number"},
        {"cut by characters, not bytes", std::string(19, 'z') + "\xC3\xA9zz",
         "\"" + std::string(19, 'z') + "\xC3\xA9...\" is not a number"},
        {"characters of two bytes",
         "\xC3\xA9\xC3\xA9"
         "1",
         "\"\xC3\xA9\xC3\xA9"
         "1\" is not a number"},
        {"a full-width digit", "\xEF\xBC\x95", "\"\xEF\xBC\x95\" is not a number"},
        {"a NUL", "9\0 1"s, "\"9\\x00\" is not a number"},
        {"an escape sequence", "\x1b[31m", "\"\\x1b[31m\" is not a number"},
        {"a C1 control",
         "\xC2\x9B"
         "1",
         "\"\\xc2\\x9b1\" is not a number"},
        {"a stray byte", "\xFFx", "\"\\xffx\" is not a number"},
        {"a sequence cut short", "\xE2\x82", "\"\\xe2\\x82\" is not a number"},
        {"an overlong slash", "\xC0\xAF", "\"\\xc0\\xaf\" is not a number"},
        {"DEL", "a\x7f", "\"a\\x7f\" is not a number"},
        {"quotes and backslashes", "a\"b\\", "\"a\\\"b\\\\\" is not a number"},
        {"controls past the cut", std::string(20, 'y') + "\x1b[2J",
         "\"yyyyyyyyyyyyyyyyyyyy...\" is not a number"},
    };
    for (const auto& c : cases) {
        const TParsedPosition parsed = ParsePosition(c.Text);
        EXPECT_FALSE(parsed.Board) << c.Name;
        // Compares the whole message, since the wording itself is part of what is promised.
        EXPECT_EQ(PositionErrorText(parsed.Error), c.Message) << c.Name;
    }
}

// What the window words its own way: each fault's figures.
TEST(Position, GivesEachFaultsFigures) {
    // Of the 25 letters Token keeps the first 20 and Cut records that some were dropped; the dots
    // are not part of Token and are added by ShownToken.
    const TPositionError token = ParsePosition("1 2 " + std::string(25, 'w') + " 4").Error;
    EXPECT_EQ(token.Fault, TPositionFault::NotANumber);
    EXPECT_EQ(token.Token, std::string(20, 'w'));
    EXPECT_TRUE(token.Cut);
    EXPECT_EQ(ShownToken(token), std::string(20, 'w') + "...");

    // The 16 numbers of the 4x4 goal and two more make 18, which is no board size.
    const TPositionError count = ParsePosition(Cells(4) + "1 2").Error;
    EXPECT_EQ(count.Fault, TPositionFault::Count);
    EXPECT_EQ(count.Count, 18);

    // The first cell's 1 becomes 40, while the count still says 4x4, so the largest number allowed
    // is 4 * 4 - 1 = 15.
    const TPositionError range =
        ParsePosition(Cells(4, [](std::vector<int>& C) { C[0] = 40; })).Error;
    EXPECT_EQ(range.Fault, TPositionFault::OutOfRange);
    EXPECT_EQ(range.Value, 40);
    EXPECT_EQ(range.Width, 4);
    EXPECT_EQ(range.Most, 15);

    // 7 twice, where 0 and 5 are gone: the least of them is the one missing.
    const TPositionError twice = ParsePosition("1 2 3 4 7 6 7 8 7").Error;
    EXPECT_EQ(twice.Fault, TPositionFault::Twice);
    EXPECT_EQ(twice.Value, 7);
    EXPECT_EQ(twice.Width, 3);
    EXPECT_EQ(twice.Missing, 0);
    // Cell 23 held 24 and now repeats the 3 from cell 2, so 24 is the only number missing. This
    // puts the repeat near the end and the gap at the top of the range.
    const TPositionError late =
        ParsePosition(Cells(5, [](std::vector<int>& C) { C[23] = 3; })).Error;
    EXPECT_EQ(late.Fault, TPositionFault::Twice);
    EXPECT_EQ(late.Value, 3);
    EXPECT_EQ(late.Width, 5);
    EXPECT_EQ(late.Missing, 24);
}

// Every board of every width: the reason is given exactly for the boards that cannot be solved,
// and swapping the two tiles it names makes the board one that can.
TEST(Position, SaysWhichTwoTilesWouldHaveToSwap) {
    // An unsolvable board still parses; the reason is asked for separately. The pair comes in the
    // order it stands on this board, 2 before 1, not by size.
    const std::optional<TUnsolvable> swapped =
        WhyUnsolvable(*ParsePosition("2 1 3 4 5 6 7 8 0").Board);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->First, 2);
    EXPECT_EQ(swapped->Second, 1);
    EXPECT_FALSE(WhyUnsolvable(TBoard::Goal(4)));

    std::mt19937 generator(30);
    for (int width = TBoard::MinWidth; width <= TBoard::MaxWidth; ++width) {
        std::vector<int> cells(static_cast<std::size_t>(width * width));
        // Starts from 0 so the empty cell is shuffled along with the tiles and can land anywhere.
        std::iota(cells.begin(), cells.end(), 0);
        int unsolvable = 0;
        for (int round = 0; round < 500; ++round) {
            std::shuffle(cells.begin(), cells.end(), generator);
            const TBoard board = *TBoard::FromCells(width, cells);
            const std::optional<TUnsolvable> why = WhyUnsolvable(board);
            // A reason must be present exactly when the parity rule refuses the board, so both a
            // missing reason and a needless one fail.
            ASSERT_EQ(why.has_value(), !board.Solvable()) << PositionText(board);
            if (!why) {
                continue;
            }
            ++unsolvable;
            // The swap is made on a copy, so cells stays the order the board was built from.
            std::vector<int> fixed = cells;
            // The reason names tiles, not cells, so their places have to be looked up first.
            const auto first = std::find(fixed.begin(), fixed.end(), why->First);
            const auto second = std::find(fixed.begin(), fixed.end(), why->Second);
            // Neither may be 0, because the empty cell is not a tile and moving it would change
            // the parity rule's other half.
            ASSERT_NE(why->First, 0);
            ASSERT_NE(why->Second, 0);
            // Swapping a tile with itself would leave the board as unsolvable as before.
            ASSERT_NE(first, second);
            std::iter_swap(first, second);
            EXPECT_TRUE(TBoard::FromCells(width, fixed)->Solvable()) << PositionText(board);
        }
        // Without at least one unsolvable board, the checks on the named tiles would never have
        // run and the test would pass without testing them.
        EXPECT_GT(unsolvable, 0) << width;
    }
}

TEST(Position, WritesWhatItReads) {
    // These literals fix the written form: rows set apart by slashes, 0 for the empty cell and
    // nothing after it. The round trip below could not do so, as it would accept any form the
    // parser reads.
    EXPECT_EQ(PositionText(TBoard::Goal(3)), "1 2 3 / 4 5 6 / 7 8 0");
    EXPECT_EQ(PositionText(TBoard::Goal(4)), "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 0");
    std::mt19937 generator(32);
    for (int width = TBoard::MinWidth; width <= TBoard::MaxWidth; ++width) {
        for (int round = 0; round < 50; ++round) {
            const TBoard board = DrawSolvable(width, generator);
            // Reading the text back must give an equal board, width included, though the text
            // itself never states the width.
            const TParsedPosition parsed = ParsePosition(PositionText(board));
            ASSERT_TRUE(parsed.Board) << PositionText(board);
            EXPECT_EQ(*parsed.Board, board);
        }
    }
}

} // namespace
