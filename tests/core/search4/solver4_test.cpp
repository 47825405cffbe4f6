// The optimal 4x4 search: its lengths against a plain Manhattan search, its paths replayed, its
// refusals, its break and its counters.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>

#include "board.h"
#include "manhattan_search.h"
#include "patterntables.h"
#include "solver4.h"

namespace {

const std::vector<int> Hardest = {0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1};

TEST(Solver4, FewestMovesAsThePlainSearchFindsThem) {
    std::mt19937 random(2024);
    TSolver4 solver(Tables());
    for (int i = 0; i < 24; ++i) {
        const TBoard start = Shuffle(TBoard::Goal(4), 30 + i % 12, random);
        const int optimum = ManhattanOptimum(start);
        const TSearchResult result = solver.Solve(CellsOf(start));
        ASSERT_EQ(result.Status, TSearchStatus::Solved);
        EXPECT_EQ(static_cast<int>(result.Cells.size()), optimum) << "start " << i;
        const std::optional<TBoard> end = Replay(start, result.Cells);
        ASSERT_TRUE(end);
        EXPECT_TRUE(end->IsGoal());
        // The incremental estimate is the tables' own, and a lower bound.
        EXPECT_EQ(solver.Estimate(CellsOf(start)), Tables().Estimate(CellsOf(start)));
        EXPECT_LE(solver.Estimate(CellsOf(start)), optimum);
        EXPECT_GE(result.Nodes, result.Cells.size());
    }
}

// Every position within 14 slides of the goal, where each detour fits in every place on the board
// it can: the search, which never makes a detour, still finds the distance of breadth-first search.
TEST(Solver4, EveryPositionNearTheGoalAtItsDistance) {
    TSolver4 solver(Tables());
    std::map<int, int> positions; // by distance, so that each was seen
    for (const auto& [key, moves] : Near(14)) {
        const std::vector<int> cells = CellsOfKey(key);
        const TSearchResult result = solver.Solve(cells);
        ASSERT_EQ(result.Status, TSearchStatus::Solved);
        ASSERT_EQ(static_cast<int>(result.Cells.size()), moves) << ::testing::PrintToString(cells);
        ++positions[moves];
    }
    EXPECT_EQ(positions.size(), 15u);
}

// Every iteration past the first shared by two, three or sixteen threads (so many that the paths
// handed out go deeper than the first split): still the fewest moves, and the solver is whole for
// the next start.
TEST(Solver4, SharedIterationsFindTheFewestMoves) {
    std::mt19937 random(99);
    TSolver4 solver(Tables());
    for (const int threads : {2, 3, 16}) {
        TSearchLimits limits;
        limits.Threads = threads;
        limits.ShareFrom = 1;
        for (int i = 0; i < 8; ++i) {
            const TBoard start = Shuffle(TBoard::Goal(4), 40 + i, random);
            const TSearchResult result = solver.Solve(CellsOf(start), limits);
            ASSERT_EQ(result.Status, TSearchStatus::Solved);
            EXPECT_EQ(static_cast<int>(result.Cells.size()), ManhattanOptimum(start));
            EXPECT_TRUE(Replay(start, result.Cells).value().IsGoal());
        }
    }
}

// Next to a position of known distance d, one iteration at d - 1 tells d - 1 from d + 1: every
// neighbour's answer agrees with its full search, and a found path is as short as there is.
TEST(Solver4, OneIterationBesideAKnownDistanceDecidesIt) {
    std::mt19937 random(31);
    TSolver4 solver(Tables());
    int nearer = 0, further = 0;
    for (int i = 0; i < 6; ++i) {
        const TBoard start = DrawSolvable(4, random);
        const int known = static_cast<int>(solver.Solve(CellsOf(start)).Cells.size());
        for (const int cell : start.Slides()) {
            const TBoard next = *start.AfterSlide(cell);
            const int distance = static_cast<int>(solver.Solve(CellsOf(next)).Cells.size());
            TSearchLimits limits;
            limits.Within = known - 1;
            const TSearchResult within = solver.Solve(CellsOf(next), limits);
            if (distance == known - 1) {
                ++nearer;
                ASSERT_EQ(within.Status, TSearchStatus::Solved);
                EXPECT_EQ(static_cast<int>(within.Cells.size()), distance);
                EXPECT_TRUE(Replay(next, within.Cells).value().IsGoal());
            } else {
                ++further;
                EXPECT_EQ(distance, known + 1);
                EXPECT_EQ(within.Status, TSearchStatus::Beyond);
                EXPECT_TRUE(within.Cells.empty());
            }
        }
    }
    // Both answers were put to the test.
    EXPECT_GT(nearer, 0);
    EXPECT_GT(further, 0);
}

TEST(Solver4, UniformStartsReplayToTheGoal) {
    std::mt19937 random(7);
    TSolver4 solver(Tables());
    for (int i = 0; i < 5; ++i) {
        const TBoard start = DrawSolvable(4, random);
        const TSearchResult result = solver.Solve(CellsOf(start));
        ASSERT_EQ(result.Status, TSearchStatus::Solved);
        EXPECT_TRUE(Replay(start, result.Cells).value().IsGoal());
        EXPECT_GE(static_cast<int>(result.Cells.size()), solver.Estimate(CellsOf(start)));
    }
}

TEST(Solver4, GoalNeedsNoMove) {
    TSolver4 solver(Tables());
    const TSearchResult result = solver.Solve(CellsOf(TBoard::Goal(4)));
    EXPECT_EQ(result.Status, TSearchStatus::Solved);
    EXPECT_TRUE(result.Cells.empty());
    EXPECT_EQ(result.Nodes, 1u);
}

TEST(Solver4, RefusesBadStartsAtOnce) {
    const std::vector<std::pair<std::vector<int>, TSearchStatus>> cases = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14, 0}, TSearchStatus::Unsolvable},
        {{2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}, TSearchStatus::Unsolvable},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, TSearchStatus::Malformed},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 16}, TSearchStatus::Malformed},
        {{1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}, TSearchStatus::Malformed},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 0}, TSearchStatus::Malformed},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1, 0}, TSearchStatus::Malformed},
        {{}, TSearchStatus::Malformed},
    };
    TSolver4 solver(Tables());
    for (const auto& [cells, status] : cases) {
        const TSearchResult result = solver.Solve(cells);
        EXPECT_EQ(result.Status, status);
        EXPECT_TRUE(result.Cells.empty());
        EXPECT_EQ(result.Nodes, 0u);
    }
}

TEST(Solver4, NodeLimitEndsTheSearch) {
    TSolver4 solver(Tables());
    TSearchLimits limits;
    limits.MaxNodes = 100000;
    const TSearchResult result = solver.Solve(Hardest, limits);
    EXPECT_EQ(result.Status, TSearchStatus::OverLimit);
    EXPECT_GE(result.Nodes, limits.MaxNodes);
    EXPECT_TRUE(result.Cells.empty());
    // The same solver is whole again afterwards.
    std::mt19937 random(3);
    const TBoard near = Shuffle(TBoard::Goal(4), 20, random);
    EXPECT_EQ(solver.Solve(CellsOf(near)).Status, TSearchStatus::Solved);
}

// The 80-move position runs for many seconds: the break must end it, the counters must move
// while it runs, and the bound must be an even number (the empty cell starts on its home's
// colour) no smaller than the tables' estimate.
TEST(Solver4, BreakEndsALongSearch) {
    for (const int threads : {1, 2}) {
        TSolver4 solver(Tables());
        std::atomic<bool> stop{false};
        TSearchProgress progress;
        TSearchLimits limits;
        limits.Break = &stop;
        limits.Progress = &progress;
        limits.Threads = threads;
        limits.ShareFrom = 20000;
        TSearchResult result;
        std::thread worker([&] { result = solver.Solve(Hardest, limits); });
        while (progress.Nodes.load() < 50000) {
            std::this_thread::yield();
        }
        stop = true;
        worker.join();
        EXPECT_EQ(result.Status, TSearchStatus::Broken);
        EXPECT_TRUE(result.Cells.empty());
        EXPECT_GE(result.Nodes, 50000u);
        EXPECT_EQ(progress.Nodes.load(), result.Nodes);
        EXPECT_GE(progress.Bound.load(), solver.Estimate(Hardest));
        EXPECT_EQ(progress.Bound.load() % 2, 0);
    }
}

} // namespace
