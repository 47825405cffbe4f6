// Boards of width 3 to 5: neighbours, slides, arrows, the parity rule, the fair draw, the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

#include "board.h"
#include "boards.h"
#include "distance.h"
#include "game.h"

namespace {

// The three widths a board may have; GoalOfEachWidth and FromCellsTakesOnlyAnOrderOfAllTheCells
// also check that 2 and 6, one step outside this range, are refused.
constexpr int Widths[] = {3, 4, 5};

// FromCells gives an empty optional for cells that are not a board, and value() then throws, so a
// mistaken fixture fails its test at once.
TBoard Make(int Width, const std::vector<int>& Cells) {
    return TBoard::FromCells(Width, Cells).value();
}

// A and B are cell indices, not tile numbers, and the swap is done on a copy of the cells.
// Exchanging two tiles while the empty cell stays put turns a solvable board into an unsolvable
// one and back, which the parity tests rest on.
TBoard Swapped(const TBoard& Board, int A, int B) {
    std::vector<int> cells(Board.Cells().begin(), Board.Cells().end());
    std::swap(cells[static_cast<std::size_t>(A)], cells[static_cast<std::size_t>(B)]);
    return Make(Board.Width(), cells);
}

// A walk of random arrow keys, each of which may meet an edge and do nothing.
TBoard ArrowWalk(TBoard Board, int Keys, std::mt19937& Random) {
    for (int i = 0; i < Keys; ++i) {
        // The generator's values are unsigned, so the remainder is 0 to 3. A key that finds no
        // tile to slide still uses up one of Keys, so a walk makes at most that many slides.
        const int cell = Board.ArrowSource(static_cast<TArrow>(Random() % 4));
        if (cell >= 0) {
            Board = Board.AfterSlide(cell).value();
        }
    }
    return Board;
}

TEST(Board, GoalOfEachWidth) {
    for (const int w : Widths) {
        const TBoard goal = TBoard::Goal(w);
        ASSERT_EQ(goal.Width(), w);
        ASSERT_EQ(static_cast<int>(goal.Cells().size()), w * w);
        // Stops one short of the last cell, which is empty: at width 3, cells 0 to 7 hold 1 to 8
        // and cell 8 holds 0.
        for (int cell = 0; cell + 1 < w * w; ++cell) {
            EXPECT_EQ(goal.At(cell), cell + 1);
        }
        EXPECT_EQ(goal.Blank(), w * w - 1);
        EXPECT_EQ(goal.At(goal.Blank()), 0);
        EXPECT_TRUE(goal.IsGoal());
        EXPECT_EQ(goal, BlankAt(w, w * w - 1));
        EXPECT_FALSE(BlankAt(w, w * w - 2).IsGoal());
        EXPECT_FALSE(BlankAt(w, 0).IsGoal());
        // The empty cell is in its goal place here, so a goal check that looked only at the empty
        // cell would wrongly pass this board.
        EXPECT_FALSE(Swapped(goal, 0, 1).IsGoal());
        EXPECT_NE(goal, TBoard::Goal(w == 3 ? 4 : 3));
    }
    EXPECT_THROW(TBoard::Goal(2), std::invalid_argument);
    EXPECT_THROW(TBoard::Goal(6), std::invalid_argument);
    std::mt19937 random(1);
    EXPECT_THROW(DrawSolvable(6, random), std::invalid_argument);
}

TEST(Board, FromCellsTakesOnlyAnOrderOfAllTheCells) {
    struct TCase {
        int Width;
        std::vector<int> Cells;
        bool Taken;
    };
    // Several refused rows are right in all but one respect, so that each check is needed: 1 to 7
    // with two 8s has the right count and range but a duplicate, while 1 to 7 with 9 and 0 has
    // nine different numbers and fails only on range.
    const TCase cases[] = {
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 0}, true},
        {3, {0, 8, 7, 6, 5, 4, 3, 2, 1}, true},
        {4, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, true},
        {3, {1, 2, 3, 4, 5, 6, 7, 8}, false},       // a cell short
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 0, 9}, false}, // a cell over
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 8}, false},    // no empty cell
        {3, {1, 2, 3, 4, 5, 6, 7, 0, 0}, false},    // two empty cells
        {3, {1, 2, 3, 4, 5, 6, 7, 9, 0}, false},    // a tile too large
        {3, {1, 2, 3, 4, 5, 6, 7, -8, 0}, false},   // a negative tile
        {2, {1, 2, 3, 0}, false},                   // too narrow
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 0}, false},    // a 3x3 order, 4 wide
        {5, std::vector<int>(25, 0), false},        // all empty
        {6, std::vector<int>(36, 1), false},        // too wide
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Cells));
        const std::optional<TBoard> board = TBoard::FromCells(c.Width, c.Cells);
        // The outcome must match before the cells are looked at; a mismatch ends the test here.
        ASSERT_EQ(board.has_value(), c.Taken);
        if (board) {
            // With both ends given for both ranges, std::equal compares lengths too, so a board
            // that lost or gained a cell fails as well.
            EXPECT_TRUE(std::equal(c.Cells.begin(), c.Cells.end(), board->Cells().begin(),
                                   board->Cells().end()));
            EXPECT_EQ(board->At(board->Blank()), 0);
        }
    }
}

// Pairs of cells, the first always on the board: beside each other across and down, and not
// across a row's end, diagonally, with itself or off the board.
struct TPair {
    int Width;
    int A;
    int B;
    bool Adjacent;
};
// Shared by the adjacency test and the slide test. The latter puts the empty cell at A, which is
// why A must be on the board while B may be -1 or one past the end. In {3, 2, 3} the indices
// differ by one, yet cell 2 ends the first row and cell 3 begins the second, so they are not
// adjacent.
const TPair Pairs[] = {
    {3, 0, 1, true},   {3, 0, 3, true},   {3, 4, 7, true},   {3, 4, 1, true},    {3, 2, 3, false},
    {3, 3, 2, false},  {3, 5, 6, false},  {3, 0, 4, false},  {3, 4, 4, false},   {3, 8, 9, false},
    {3, 0, -1, false}, {4, 3, 4, false},  {4, 4, 3, false},  {4, 7, 8, false},   {4, 4, 0, true},
    {4, 3, 7, true},   {4, 15, 11, true}, {4, 14, 15, true}, {4, 15, 10, false}, {4, 15, 16, false},
    {4, 0, 5, false},  {5, 4, 5, false},  {5, 5, 4, false},  {5, 19, 20, false}, {5, 4, 9, true},
    {5, 12, 7, true},  {5, 12, 13, true}, {5, 24, 19, true}, {5, 24, 25, false}, {5, 0, 2, false},
    {5, 0, 6, false},
};

TEST(Board, CellsShareASideOnlyOnTheBoard) {
    for (const TPair& c : Pairs) {
        EXPECT_EQ(Adjacent(c.Width, c.A, c.B), c.Adjacent)
            << c.Width << " wide, cells " << c.A << " and " << c.B;
        // Asking the other way round checks symmetry, and also brings the off-board cells in as
        // the first argument.
        EXPECT_EQ(Adjacent(c.Width, c.B, c.A), c.Adjacent)
            << c.Width << " wide, cells " << c.B << " and " << c.A;
    }
    // A width outside 3 to 5 has no adjacent cells, even for 0 and 1, and asking for the
    // neighbours of an off-board cell or on such a width gives an empty list.
    EXPECT_FALSE(Adjacent(2, 0, 1));
    EXPECT_FALSE(Adjacent(6, 0, 1));
    EXPECT_EQ(Neighbours(4, 16).Count, 0);
    EXPECT_EQ(Neighbours(6, 0).Count, 0);
}

TEST(Board, NeighboursAreExactlyTheAdjacentCellsInOrder) {
    for (const int w : Widths) {
        int pairs = 0;
        for (int cell = 0; cell < w * w; ++cell) {
            std::vector<int> adjacent;
            // Starts one before the first cell and ends one past the last, so an off-board cell
            // taken for a neighbour would show up in the list.
            for (int other = -1; other <= w * w; ++other) {
                if (Adjacent(w, cell, other)) {
                    adjacent.push_back(other);
                }
            }
            // Above, left, right, below is also the cells' order by index.
            const TNeighbours neighbours = Neighbours(w, cell);
            // The expected cells were gathered in rising order, so this compares order as well as
            // content: cell 4 at width 3 must give 1, 3, 5, 7.
            EXPECT_EQ(std::vector<int>(neighbours.begin(), neighbours.end()), adjacent)
                << w << " wide, cell " << cell;
            pairs += neighbours.Count;
        }
        // Every inner edge of the grid, counted from both of its cells.
        EXPECT_EQ(pairs, 4 * w * (w - 1)) << w << " wide";
    }
}

TEST(Board, ArrowsSlideTheTileOnTheFarSideOfTheEmptyCell) {
    struct TCase {
        int Width;
        int Blank;
        int Up;
        int Down;
        int Left;
        int Right;
    };
    // The last four columns give the cell whose tile the arrow moves, or -1 where there is none.
    // With the empty cell at 4 on a 3x3 board, Up names cell 7, since the tile below moves up into
    // the gap, and Left names cell 5.
    const TCase cases[] = {
        {3, 0, 3, -1, 1, -1},    {3, 4, 7, 1, 5, 3},      {3, 8, -1, 5, -1, 7},
        {3, 2, 5, -1, -1, 1},    {3, 6, -1, 3, 7, -1},    {3, 3, 6, 0, 4, -1},
        {4, 0, 4, -1, 1, -1},    {4, 3, 7, -1, -1, 2},    {4, 4, 8, 0, 5, -1},
        {4, 11, 15, 7, -1, 10},  {4, 12, -1, 8, 13, -1},  {4, 15, -1, 11, -1, 14},
        {4, 5, 9, 1, 6, 4},      {5, 0, 5, -1, 1, -1},    {5, 4, 9, -1, -1, 3},
        {5, 12, 17, 7, 13, 11},  {5, 20, -1, 15, 21, -1}, {5, 24, -1, 19, -1, 23},
        {5, 19, 24, 14, -1, 18},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " wide, empty cell " << c.Blank);
        const TBoard board = BlankAt(c.Width, c.Blank);
        EXPECT_EQ(board.ArrowSource(TArrow::Up), c.Up);
        EXPECT_EQ(board.ArrowSource(TArrow::Down), c.Down);
        EXPECT_EQ(board.ArrowSource(TArrow::Left), c.Left);
        EXPECT_EQ(board.ArrowSource(TArrow::Right), c.Right);
    }
}

TEST(Board, OppositeArrowsUndoEachOtherAndReachEverySlide) {
    // Every arrow stands first in one pair, so the loop tries all four, each with the arrow that
    // should take it back.
    const std::pair<TArrow, TArrow> opposites[] = {{TArrow::Up, TArrow::Down},
                                                   {TArrow::Down, TArrow::Up},
                                                   {TArrow::Left, TArrow::Right},
                                                   {TArrow::Right, TArrow::Left}};
    for (const int w : Widths) {
        for (int blank = 0; blank < w * w; ++blank) {
            SCOPED_TRACE(testing::Message() << w << " wide, empty cell " << blank);
            const TBoard board = BlankAt(w, blank);
            std::vector<int> reached;
            for (const auto& [arrow, back] : opposites) {
                const int cell = board.ArrowSource(arrow);
                if (cell < 0) {
                    continue;
                }
                reached.push_back(cell);
                const TBoard after = board.AfterSlide(cell).value();
                // The slide leaves the empty cell at the tile's old place. At width 3 with the
                // empty cell at 4, Up moves the tile from 7, and Down must then name cell 4 and
                // restore the board. A refused slide gives an empty optional, which never equals a
                // board.
                EXPECT_EQ(after.AfterSlide(after.ArrowSource(back)), board);
            }
            const TNeighbours slides = board.Slides();
            // The arrows find cells in their own order, while Slides lists them by index: from
            // cell 4 at width 3 they give 7, 1, 5, 3, which sorts to 1, 3, 5, 7.
            std::sort(reached.begin(), reached.end());
            EXPECT_EQ(reached, std::vector<int>(slides.begin(), slides.end()));
        }
    }
}

// The first cell of each pair is the empty one, the second the tile that slides.
TEST(Board, SlideMakesANewBoardAndLeavesItsInputAlone) {
    for (const TPair& c : Pairs) {
        SCOPED_TRACE(testing::Message()
                     << c.Width << " wide, empty cell " << c.A << ", cell " << c.B);
        const TBoard board = BlankAt(c.Width, c.A);
        // Taken before the slide, so that a slide which changed its own board would show in the
        // comparison below.
        const TBoard copy = board;
        const std::optional<TBoard> after = board.AfterSlide(c.B);
        EXPECT_EQ(board, copy);
        // A slide happens exactly when the cell lies beside the empty one; otherwise the result is
        // empty, and the checks below have no board to look at.
        ASSERT_EQ(after.has_value(), c.Adjacent);
        if (!after) {
            continue;
        }
        EXPECT_EQ(after->Blank(), c.B);
        EXPECT_EQ(after->At(c.A), board.At(c.B));
        // Only the two cells of the slide may differ; the other cells must keep their tiles.
        for (int cell = 0; cell < c.Width * c.Width; ++cell) {
            if (cell != c.B && cell != c.A) {
                EXPECT_EQ(after->At(cell), board.At(cell)) << "cell " << cell;
            }
        }
        // The tile now lies at A, so sliding it from there back into the gap must give the
        // starting board.
        EXPECT_EQ(after->AfterSlide(c.A), board);
    }
}

TEST(Board, ParityRuleOnPositionsOfKnownSolvability) {
    std::mt19937 random(7);
    for (const int w : Widths) {
        SCOPED_TRACE(testing::Message() << w << " wide");
        const TBoard goal = TBoard::Goal(w);
        EXPECT_TRUE(goal.Solvable());
        // Any two tiles swapped: the classic unsolvable position and all its kin.
        for (int a = 0; a + 1 < w * w; ++a) {
            // Both indices stop before the last cell, so the empty cell is never swapped. A swap
            // that moved it would not always make the board unsolvable.
            for (int b = a + 1; b + 1 < w * w; ++b) {
                ASSERT_FALSE(Swapped(goal, a, b).Solvable()) << "cells " << a << " and " << b;
            }
        }
        // Slides keep each half apart; walks long enough to take the empty cell to every row.
        const TBoard other = Swapped(goal, 0, 1);
        for (int walk = 0; walk < 300; ++walk) {
            // From 0 to 399 keys, so the walks end after both odd and even numbers of slides, and
            // the rule is tested with the empty cell in many places.
            const int keys = static_cast<int>(random() % 400);
            ASSERT_TRUE(ArrowWalk(goal, keys, random).Solvable());
            ASSERT_FALSE(ArrowWalk(other, keys, random).Solvable());
        }
    }
}

TEST(Board, ParityRuleAgreesWithTheSearchOn3x3Positions) {
    const TDistanceTable& table = TDistanceTable::Get();
    std::mt19937 random(3);
    // The goal only supplies the nine numbers; each round shuffles the previous order further, so
    // solvable and unsolvable orders both turn up.
    TCells cells = ToEngineCells(TBoard::Goal(3));
    for (int i = 0; i < 5000; ++i) {
        std::shuffle(cells.begin(), cells.end(), random);
        const TBoard board = Make(3, std::vector<int>(cells.begin(), cells.end()));
        // The table's distances serve as a second opinion on Solvable: a position marked
        // Unsolvable there must fail the parity rule, and any other must pass it.
        ASSERT_EQ(board.Solvable(), table.Distance(cells) != TDistanceTable::Unsolvable)
            << testing::PrintToString(cells);
    }
}

// Each tile's count in each cell over many draws, against the even spread. A draw that keeps the
// empty cell last, or that favours any tile's place by a few percent, lands far above the bound.
TEST(Board, DrawIsSolvableAndSpreadsEveryTileOverEveryCell) {
    constexpr int Draws = 20000;
    std::mt19937 random(2024);
    for (const int w : Widths) {
        SCOPED_TRACE(testing::Message() << w << " wide");
        const int cells = w * w;
        std::vector<int> counts(static_cast<std::size_t>(cells * cells));
        for (int i = 0; i < Draws; ++i) {
            const TBoard board = DrawSolvable(w, random);
            ASSERT_EQ(board.Width(), w);
            ASSERT_TRUE(board.Solvable()) << testing::PrintToString(board.Cells());
            for (int cell = 0; cell < cells; ++cell) {
                // One row per tile, with the empty cell as tile 0, and one column per cell. At
                // width 3, tile 8 in cell 2 is counted at 8 * 9 + 2 = 74, within the 81 counts.
                ++counts[static_cast<std::size_t>(board.At(cell) * cells + cell)];
            }
        }
        // An even draw puts each tile in each cell equally often: about 2222 times at width 3 and
        // 800 at width 5.
        const double expected = static_cast<double>(Draws) / cells;
        double chiSquare = 0;
        for (const int count : counts) {
            chiSquare += (count - expected) * (count - expected) / expected;
        }
        // Each tile's cells are cells - 1 degrees of freedom; the bound is five standard
        // deviations out (by the cube-root approximation), which a sound draw passes with any
        // seed but about one in three million.
        const double freedom = cells * (cells - 1.0);
        const double spread = std::sqrt(2.0 / (9.0 * freedom));
        // At width 3, freedom is 9 * 8 = 72 and spread is 1/18, which gives a bound of about 149,
        // where an even draw averages 72.
        const double bound = freedom * std::pow(1.0 - 2.0 / (9.0 * freedom) + 5.0 * spread, 3.0);
        EXPECT_LT(chiSquare, bound);
    }
}

// The 3x3 engine's walk: each move uniform among the moves there, in the engine's own order.
TCells EngineWalk(const TCells& Cells, std::mt19937& Generator) {
    TMove m(Cells);
    for (int step = 0; step < ShuffleMoves; ++step) {
        // Made anew for each step, because the number of moves depends on where the empty cell is.
        // The range includes both ends, hence the minus one.
        std::uniform_int_distribution<int> pick(0, m.ChildCount() - 1);
        m = TMove(m.MakeChild(pick(Generator))->Cells);
    }
    return m.Cells;
}

TEST(Board, ShuffleOf3x3TakesTheSameSlidesAsThe3x3Engine) {
    for (const unsigned seed : {1u, 2u, 99u}) {
        for (const TBoard& start : {TBoard::Goal(3), BlankAt(3, 4), BlankAt(3, 0)}) {
            // Two generators with one seed, so each walk gets the same numbers and any difference
            // comes from how it uses them.
            std::mt19937 engine(seed);
            std::mt19937 generic(seed);
            const TCells expected = EngineWalk(ToEngineCells(start), engine);
            EXPECT_EQ(ToEngineCells(Shuffle(start, ShuffleMoves, generic)), expected)
                << "seed " << seed;
            // The next value of each generator must agree too, which shows that both walks drew
            // the same amount of randomness; equal boards alone would not reveal an extra draw at
            // the end.
            EXPECT_EQ(engine(), generic());
        }
    }
}

TEST(Board, ShuffleSlideIsUniformAmongTheSlidesThere) {
    constexpr int Walks = 12000;
    std::mt19937 random(5);
    for (const int w : Widths) {
        // A corner, an edge and an inner cell: two, three and four slides.
        for (const int blank : {0, w - 2, w + 1}) {
            SCOPED_TRACE(testing::Message() << w << " wide, empty cell " << blank);
            const TBoard start = BlankAt(w, blank);
            const TNeighbours slides = start.Slides();
            std::vector<int> counts(static_cast<std::size_t>(w * w));
            for (int i = 0; i < Walks; ++i) {
                // After a single slide the empty cell lies where the tile came from, so its new
                // place tells which slide was chosen.
                const TBoard after = Shuffle(start, 1, random);
                ASSERT_TRUE(Adjacent(w, after.Blank(), blank));
                ++counts[static_cast<std::size_t>(after.Blank())];
            }
            const double p = 1.0 / slides.Count;
            // The standard deviation of a count of Walks tries with chance p. In a corner p is
            // 1/2, so 6000 are expected with a deviation of about 55, and the test allows about
            // 329 either way.
            const double sigma = std::sqrt(Walks * p * (1 - p));
            for (const int cell : slides) {
                EXPECT_NEAR(counts[static_cast<std::size_t>(cell)], Walks * p, 6 * sigma)
                    << "cell " << cell;
            }
        }
    }
}

TEST(Board, ShuffleWalksTheEmptyCellOneCellASlide) {
    std::mt19937 random(8);
    for (const int w : Widths) {
        for (const int slides : {0, 1, 2, 7, 30, ShuffleMoves}) {
            SCOPED_TRACE(testing::Message() << w << " wide, " << slides << " slides");
            const TBoard start = BlankAt(w, w + 1);
            const TBoard end = Shuffle(start, slides, random);
            // Columns plus rows between the empty cell's start and end, the fewest slides that
            // could take it there.
            const int moved = std::abs(end.Blank() % w - start.Blank() % w) +
                              std::abs(end.Blank() / w - start.Blank() / w);
            EXPECT_LE(moved, slides);
            // Each slide changes that distance by exactly one, so its parity follows the number of
            // slides: after 7 it can be 1, 3, 5 or 7. A shuffle that skipped or added a single
            // slide would fail here.
            EXPECT_EQ(moved % 2, slides % 2);
            EXPECT_EQ(end.Solvable(), start.Solvable());
            if (slides == 0) {
                EXPECT_EQ(end, start);
            }
        }
    }
}

} // namespace
