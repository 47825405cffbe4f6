// The window's solver thread for the larger boards: its answer and steps, its counters while it
// runs, and a break that ends a long search and reports it.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "boardsolver.h"
#include "patterntables.h"

namespace {

class BoardSolver : public testing::Test {
public:
    static void SetUpTestSuite() { TPatternStore::Prepare({TableFile}); }
};

TEST_F(BoardSolver, StepsLeadFromTheStartToTheGoalAsTheSearchAnswered) {
    std::mt19937 random(5);
    for (const int width : {4, 5}) {
        const TBoard start = Shuffle(TBoard::Goal(width), 40, random);
        TBoardSolver solver(start);
        bool ended = false;
        solver.OnTerminate = [&ended](TThread*) { ended = true; };
        solver.Resume();
        solver.WaitFor();
        EXPECT_TRUE(ended) << width;
        ASSERT_EQ(solver.Result().Status, TSearchStatus::Solved) << width;
        const std::vector<TBoard> steps = solver.Steps();
        ASSERT_EQ(steps.size(), solver.Result().Cells.size());
        TBoard board = start;
        for (const TBoard& step : steps) {
            ASSERT_EQ(board.AfterSlide(step.Blank()), step)
                << "each step is one slide from the one before";
            board = step;
        }
        EXPECT_TRUE(board.IsGoal());
        EXPECT_GT(solver.Progress().Nodes.load(), 0U) << width;
    }
}

TEST_F(BoardSolver, ABreakEndsALongSearchAndIsReported) {
    const TBoard longest =
        TBoard::FromCells(4, std::vector<int>{0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1})
            .value();
    TBoardSolver solver(longest, 2);
    solver.Resume();
    // Let it get going: its counters move while the window reads them.
    while (solver.Progress().Nodes.load() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    solver.Break();
    solver.WaitFor();
    EXPECT_EQ(solver.Result().Status, TSearchStatus::Broken);
    EXPECT_TRUE(solver.Steps().empty());
}

// Destroyed unstarted or while it searches, a solver's end is reported before its destructor
// returns, once; a search under way is broken.
TEST_F(BoardSolver, ASolverDestroyedUnstartedOrRunningEndsCleanly) {
    int ended = 0;
    {
        TBoardSolver unstarted(TBoard::Goal(4));
        unstarted.OnTerminate = [&](TThread*) { ++ended; };
    }
    EXPECT_EQ(ended, 1) << "the unstarted solver's body is skipped, its end reported";
    ended = 0;
    TSearchStatus status = TSearchStatus::Solved;
    {
        TBoardSolver running(TBoard::FromCells(4, std::vector<int>{0, 12, 9, 13, 15, 11, 10, 14, 3,
                                                                   7, 2, 5, 4, 8, 6, 1})
                                 .value());
        running.OnTerminate = [&](TThread* Sender) {
            ++ended;
            status = static_cast<TBoardSolver*>(Sender)->Result().Status;
        };
        running.Resume();
        while (running.Progress().Nodes.load() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_EQ(ended, 1) << "the end ran during the destructor's wait";
    EXPECT_EQ(status, TSearchStatus::Broken);
}

} // namespace
