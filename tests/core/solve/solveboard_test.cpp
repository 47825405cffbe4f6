// The one solving entry on every width: paths that replay to the goal, fewest moves where it
// promises them, refusals, the break, and the process's tables found among several files.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <thread>

#include "distance.h"
#include "manhattan_search.h"
#include "patterntables.h"
#include "solve.h"

namespace {

// Runs first in this program (tests run in order unless shuffled, and every other test only asks
// for the tables once they are there): the store skips files that do not read well.
TEST(PatternStore, TakesTheFirstFileThatReadsWell) {
    const std::string damaged = ::testing::TempDir() + "patterns_damaged.bin";
    std::ofstream(damaged) << "MOSAROPT and nothing else";
    std::vector<std::string> notes;
    TPatternStore::Prepare({::testing::TempDir() + "no/such/file", damaged, TableFile},
                           [&](const std::string& Note) { notes.push_back(Note); });
    const TPatternTables& tables = TPatternStore::Get();
    EXPECT_TRUE(TPatternStore::Ready());
    EXPECT_EQ(tables.Estimate(CellsOf(TBoard::Goal(4))), 0);
    if (TPatternStore::Origin() != "loaded from " + TableFile) {
        // Under shuffling another test may have prepared the store first, with no files.
        EXPECT_EQ(TPatternStore::Origin(), "built in memory");
    }
    EXPECT_TRUE(notes.empty());
    std::remove(damaged.c_str());
}

TEST(SolveBoard, EveryWidthReplaysToTheGoal) {
    std::mt19937 random(11);
    for (const int width : {3, 4, 5}) {
        for (int i = 0; i < 6; ++i) {
            const TBoard start =
                width == 4 ? Shuffle(TBoard::Goal(4), 60, random) : DrawSolvable(width, random);
            const TSearchResult result = SolveBoard(start);
            ASSERT_EQ(result.Status, TSearchStatus::Solved) << width;
            const std::optional<TBoard> end = Replay(start, result.Cells);
            ASSERT_TRUE(end) << width;
            EXPECT_TRUE(end->IsGoal()) << width;
            EXPECT_GE(static_cast<int>(result.Cells.size()), ManhattanOf(start));
            const std::vector<int> tiles = TilesOf(start, result.Cells);
            ASSERT_EQ(tiles.size(), result.Cells.size());
            EXPECT_TRUE(std::find(tiles.begin(), tiles.end(), 0) == tiles.end());
        }
    }
}

TEST(SolveBoard, FewestMovesOnThreeAndFour) {
    std::mt19937 random(12);
    for (int i = 0; i < 10; ++i) {
        const TBoard three = DrawSolvable(3, random);
        TCells cells{};
        std::copy(three.Cells().begin(), three.Cells().end(), cells.begin());
        EXPECT_EQ(static_cast<int>(SolveBoard(three).Cells.size()),
                  TDistanceTable::Get().Distance(cells));
        const TBoard four = Shuffle(TBoard::Goal(4), 36, random);
        EXPECT_EQ(static_cast<int>(SolveBoard(four).Cells.size()), ManhattanOptimum(four));
    }
}

// A 5x5 answer's first row and column are the small searches' and the rest the 4x4 one's: on a
// start that needs only the lower right 4x4 solved, the answer is that board's optimum.
TEST(SolveBoard, FiveByFiveWithItsFrameHomeSolvesTheRestOptimally) {
    TBoard start = TBoard::Goal(5);
    std::mt19937 random(13);
    while (ManhattanOf(start) < 14) {
        const TNeighbours cells = start.Slides();
        const int cell = cells.Cell[random() % static_cast<unsigned>(cells.Count)];
        if (cell % 5 != 0 && cell >= 5) { // the first row and column stay home
            start.SlideKnown(cell);
        }
    }
    const TSearchResult result = SolveBoard(start);
    ASSERT_EQ(result.Status, TSearchStatus::Solved);
    EXPECT_TRUE(Replay(start, result.Cells).value().IsGoal());
    EXPECT_EQ(static_cast<int>(result.Cells.size()), ManhattanOptimum(start));
}

TEST(SolveBoard, UnsolvableRefusedOnEveryWidth) {
    for (const int width : {3, 4, 5}) {
        std::vector<int> cells = CellsOf(TBoard::Goal(width));
        std::swap(cells[0], cells[1]);
        const TSearchResult result = SolveBoard(*TBoard::FromCells(width, cells));
        EXPECT_EQ(result.Status, TSearchStatus::Unsolvable) << width;
        EXPECT_TRUE(result.Cells.empty());
    }
}

TEST(SolveBoard, BreakEndsA4x4Search) {
    const std::vector<int> hardest = {0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1};
    std::atomic<bool> stop{false};
    TSearchProgress progress;
    TSolveOptions options;
    options.Break = &stop;
    options.Progress = &progress;
    TSearchResult result;
    std::thread worker([&] { result = SolveBoard(*TBoard::FromCells(4, hardest), options); });
    while (progress.Nodes.load() == 0) {
        std::this_thread::yield();
    }
    stop = true;
    worker.join();
    EXPECT_EQ(result.Status, TSearchStatus::Broken);
    EXPECT_TRUE(result.Cells.empty());
}

} // namespace
