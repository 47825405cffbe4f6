// The position record: goal test, empty cell, legal moves in their fixed order, key and estimate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "moves.h"

namespace {

// One position with the answers expected of it. A row gives ChildCells exactly Children entries,
// so its size is also the first index that must yield no move.
struct TPositionCase {
    TCells Cells;
    bool Goal;
    int Blank;
    int Children;
    // The nine cells read as one decimal number; a leading empty cell drops out, so 0 1 2 3 4 5 6
    // 7 8 gives 12345678.
    std::int32_t Key;
    // The sum of each tile's row and column steps to its goal place, the empty cell left out. For
    // 1 2 3 4 0 5 6 7 8, tiles 5, 7 and 8 need one step each and 6 needs three, which makes 6.
    std::int32_t Distance;
    std::vector<TCells> ChildCells; // in move order; the next index gives null
};

const TPositionCase PositionCases[] = {
    {{1, 2, 3, 4, 5, 6, 7, 8, 0},
     true,
     8,
     2,
     123456780,
     0,
     {{1, 2, 3, 4, 5, 0, 7, 8, 6}, {1, 2, 3, 4, 5, 6, 7, 0, 8}}},
    {{1, 2, 3, 4, 5, 6, 7, 0, 8},
     false,
     7,
     3,
     123456708,
     1,
     {{1, 2, 3, 4, 0, 6, 7, 5, 8}, {1, 2, 3, 4, 5, 6, 0, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 0}}},
    {{1, 2, 3, 4, 0, 5, 6, 7, 8},
     false,
     4,
     4,
     123405678,
     6,
     {{1, 0, 3, 4, 2, 5, 6, 7, 8},
      {1, 2, 3, 0, 4, 5, 6, 7, 8},
      {1, 2, 3, 4, 5, 0, 6, 7, 8},
      {1, 2, 3, 4, 7, 5, 6, 0, 8}}},
    {{0, 1, 2, 3, 4, 5, 6, 7, 8},
     false,
     0,
     2,
     12345678,
     12,
     {{1, 0, 2, 3, 4, 5, 6, 7, 8}, {3, 1, 2, 0, 4, 5, 6, 7, 8}}},
    {{8, 7, 6, 5, 4, 3, 2, 1, 0},
     false,
     8,
     2,
     876543210,
     16,
     {{8, 7, 6, 5, 4, 0, 2, 1, 3}, {8, 7, 6, 5, 4, 3, 2, 0, 1}}},
    {{1, 2, 3, 4, 5, 6, 8, 7, 0},
     false,
     8,
     2,
     123456870,
     2,
     {{1, 2, 3, 4, 5, 0, 8, 7, 6}, {1, 2, 3, 4, 5, 6, 8, 0, 7}}},
};

TEST(MoveTest, PositionsAnswerAsTabled) {
    for (const TPositionCase& c : PositionCases) {
        SCOPED_TRACE(testing::PrintToString(c.Cells));
        const TMove position(c.Cells);
        EXPECT_EQ(position.IsGoal(), c.Goal);
        EXPECT_EQ(position.FindBlank(), c.Blank);
        EXPECT_EQ(position.ChildCount(), c.Children);
        EXPECT_EQ(position.Key(), c.Key);
        EXPECT_EQ(position.Distance(), c.Distance);
        ASSERT_EQ(static_cast<int>(c.ChildCells.size()), c.Children);
        for (int i = 0; i < c.Children; ++i) {
            const std::unique_ptr<TMove> child = position.MakeChild(i);
            ASSERT_NE(child, nullptr) << "move " << i;
            EXPECT_EQ(child->Cells, c.ChildCells[i]) << "move " << i;
        }
        EXPECT_EQ(position.MakeChild(c.Children), nullptr);
        EXPECT_EQ(position.MakeChild(-1), nullptr);
        EXPECT_EQ(position.MakeChild(1000), nullptr);
        EXPECT_EQ(position.Cells, c.Cells) << "making children changed the parent";
    }
}

TEST(MoveTest, ConstructorStartsAChainAndChildrenExtendIt) {
    TMove start({1, 2, 3, 4, 0, 5, 6, 7, 8});
    EXPECT_EQ(start.Parent, nullptr);
    EXPECT_EQ(start.Depth, 0);
    // An arbitrary depth shows that a child counts on from its parent, 41 to 42 to 43, and not
    // from zero.
    start.Depth = 41;
    const std::unique_ptr<TMove> child = start.MakeChild(2);
    ASSERT_NE(child, nullptr);
    // Parent is a plain link to the object the child was made from, so that object has to outlive
    // the child.
    EXPECT_EQ(child->Parent, &start);
    EXPECT_EQ(child->Depth, 42);
    const std::unique_ptr<TMove> grandchild = child->MakeChild(0);
    ASSERT_NE(grandchild, nullptr);
    EXPECT_EQ(grandchild->Parent, child.get());
    EXPECT_EQ(grandchild->Depth, 43);
    EXPECT_EQ(start.Depth, 41);
    EXPECT_EQ(start.Parent, nullptr);
}

TEST(MoveTest, PositionWithoutEmptyCellHasNoMoves) {
    const TMove full({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Nine, one past the last cell, stands for no empty cell. ChildCount still answers 3 for it,
    // so only the null from MakeChild tells that nothing can move.
    EXPECT_EQ(full.FindBlank(), 9);
    EXPECT_EQ(full.ChildCount(), 3);
    for (int i = -1; i < 5; ++i) {
        EXPECT_EQ(full.MakeChild(i), nullptr) << "move " << i;
    }
}

TEST(MoveTest, EveryChildIsOneSlideAwayWithTheSameTiles) {
    // Over all nine places of the empty cell: each child swaps the empty cell with one neighbour.
    for (int blank = 0; blank < 9; ++blank) {
        TCells cells{};
        for (int i = 0, v = 1; i < 9; ++i) {
            cells[i] = i == blank ? 0 : v++;
        }
        const TMove position(cells);
        std::vector<int> neighbours;
        for (int i = 0; i < position.ChildCount(); ++i) {
            const std::unique_ptr<TMove> child = position.MakeChild(i);
            ASSERT_NE(child, nullptr);
            const int moved = child->FindBlank();
            // Row and column steps must add up to one, which rules out a wrap at the edge: cells 2
            // and 3 are neighbours by index but three steps apart.
            EXPECT_EQ(std::abs(moved % 3 - blank % 3) + std::abs(moved / 3 - blank / 3), 1);
            EXPECT_EQ(child->Cells[blank], cells[moved]);
            neighbours.push_back(moved);
        }
        EXPECT_TRUE(std::is_sorted(neighbours.begin(), neighbours.end()))
            << "moves are numbered by the neighbour's index";
    }
}

} // namespace
