// The fewest-moves finder: its figures against full searches, one bounded iteration per slide
// beside a known figure, paths learned without a search, and searches dropped when out of date.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "fewest.h"
#include "solve.h"

namespace {

using namespace std::chrono_literals;

// Long enough for any search these boards need, even under a sanitizer or Wine.
constexpr auto Patience = 120s;

// The 80-move board: its full search takes about a minute, far longer than any test waits.
const std::vector<int> Hardest = {0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1};

int Distance(const TBoard& Board) {
    return static_cast<int>(SolveBoard(Board).Cells.size());
}

class FewestMoves : public testing::Test {
public:
    static void SetUpTestSuite() { TPatternStore::Prepare({MOSARO_PATTERN_FILE}); }
};

TEST_F(FewestMoves, EachSlideIsDecidedByOneIterationBesideTheFigureBefore) {
    std::mt19937 random(12);
    std::atomic<int> calls{0};
    TFewestMoves fewest([&calls] { ++calls; });
    TBoard board = DrawSolvable(4, random);
    fewest.NewGame(board);
    fewest.Show(board);
    ASSERT_EQ(fewest.WaitFor(board, Patience), Distance(board));
    EXPECT_EQ(fewest.Counts().Full, 1) << "the board on show waited for the start's search";
    // The notice follows the figure on the search's thread, a moment after a waiter may see it.
    const auto noticed = std::chrono::steady_clock::now() + Patience;
    while (calls.load() == 0 && std::chrono::steady_clock::now() < noticed) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_GE(calls.load(), 1);
    // A found path tells the boards along it as well: those need no search at all.
    int unknown = 0;
    for (int slide = 1; slide <= 12; ++slide) {
        const TNeighbours cells = board.Slides();
        std::uniform_int_distribution<int> pick(0, cells.Count - 1);
        board.SlideKnown(cells.Cell[static_cast<std::size_t>(pick(random))]);
        unknown += fewest.Known(board) ? 0 : 1;
        fewest.Show(board);
        EXPECT_EQ(fewest.WaitFor(board, Patience), Distance(board)) << "slide " << slide;
    }
    const TFewestMoves::TCounts counts = fewest.Counts();
    EXPECT_EQ(counts.Full, 1);
    EXPECT_EQ(counts.Bounded, unknown);
    EXPECT_GT(unknown, 0);
    EXPECT_EQ(counts.Dropped, 0);
}

TEST_F(FewestMoves, APathsBoardsAreKnownWithoutASearch) {
    std::mt19937 random(3);
    TFewestMoves fewest;
    const TBoard start = Shuffle(TBoard::Goal(4), 60, random);
    const TSearchResult solution = SolveBoard(start);
    fewest.Learn(start, solution.Cells);
    TBoard board = start;
    const auto length = static_cast<int>(solution.Cells.size());
    for (int step = 0; step <= length; ++step) {
        EXPECT_EQ(fewest.Known(board), length - step);
        fewest.Show(board);
        if (step < length) {
            board.SlideKnown(solution.Cells[static_cast<std::size_t>(step)]);
        }
    }
    EXPECT_EQ(fewest.Counts().Full + fewest.Counts().Bounded, 0);
}

TEST_F(FewestMoves, ANewerBoardDropsTheSearchForTheOldOne) {
    TFewestMoves fewest;
    // Only the board shown is searched: a start of another size wants nothing.
    fewest.NewGame(TBoard::Goal(3));
    const TBoard hardest = *TBoard::FromCells(4, Hardest);
    fewest.Show(hardest);
    const TBoard easy = *TBoard::Goal(4).AfterSlide(14);
    while (fewest.Counts().Started == 0) {
        std::this_thread::sleep_for(1ms);
    }
    fewest.Show(easy);
    EXPECT_EQ(fewest.WaitFor(easy, Patience), 1);
    EXPECT_EQ(fewest.Counts().Dropped, 1);
    EXPECT_FALSE(fewest.Known(hardest));
    EXPECT_FALSE(fewest.Known(TBoard::Goal(3)));
}

TEST_F(FewestMoves, ANewGameForgetsTheLastGamesFiguresAndTheEndBreaksALongSearch) {
    TFewestMoves fewest;
    const TBoard near = *TBoard::Goal(4).AfterSlide(11);
    fewest.Show(near);
    ASSERT_EQ(fewest.WaitFor(near, Patience), 1);
    // The start's search runs for a minute; the finder's end must not wait for it.
    fewest.NewGame(*TBoard::FromCells(4, Hardest));
    EXPECT_FALSE(fewest.Known(near));
}

} // namespace
