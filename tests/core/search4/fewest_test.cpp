// The fewest-moves finder: its figures against full searches, one bounded iteration per slide
// beside a known figure, paths learned without a search, and searches dropped when out of date.
// A game's path under review: found beside the figures known, giving way to the board on show.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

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

// The boards of a game, its start first.
std::vector<TBoard> PathOf(TBoard Board, const std::vector<int>& Cells) {
    std::vector<TBoard> path = {Board};
    for (const int cell : Cells) {
        Board.SlideKnown(cell);
        path.push_back(Board);
    }
    return path;
}

// Polls until Done holds; false if it did not within Patience.
template <typename TDone> bool Eventually(TDone Done) {
    const auto end = std::chrono::steady_clock::now() + Patience;
    while (!Done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST_F(FewestMoves, AGamesPathIsFoundBesideTheStartAndMatchesFullSearches) {
    std::mt19937 random(21);
    const TBoard start = Shuffle(TBoard::Goal(4), 80, random);
    // A wandering player: random slides, never straight back, so detours aplenty.
    std::vector<int> cells;
    TBoard board = start;
    int came = -1;
    for (int slide = 0; slide < 30; ++slide) {
        std::vector<int> choices;
        for (const int cell : board.Slides()) {
            if (cell != came) {
                choices.push_back(cell);
            }
        }
        came = board.Blank();
        cells.push_back(choices[random() % choices.size()]);
        board.SlideKnown(cells.back());
    }
    const std::vector<TBoard> path = PathOf(start, cells);

    TFewestMoves fewest;
    fewest.NewGame(start);
    fewest.Review(path);
    for (std::size_t move = 0; move < path.size(); ++move) {
        EXPECT_EQ(fewest.WaitFor(path[move], Patience), Distance(path[move])) << "move " << move;
    }
    const TFewestMoves::TCounts counts = fewest.Counts();
    EXPECT_EQ(counts.Full, 1) << "each board beside a known one: only the start in full";
    EXPECT_EQ(counts.Dropped, 0);
    EXPECT_EQ(counts.Started, counts.Path + 1);
    EXPECT_LE(counts.Path + counts.Told, static_cast<int>(path.size()) - 1);
}

// A board one slide from each of two known figures d - 1 and d + 1 is at d.
TEST_F(FewestMoves, ABoardBetweenTwoKnownFiguresIsToldWithoutASearch) {
    std::mt19937 random(5);
    for (int attempt = 0; attempt < 50; ++attempt) {
        const TBoard near = Shuffle(TBoard::Goal(4), 40, random);
        const int d = Distance(near);
        // Two slides away from the goal, the second of them not on the far board's solution back.
        for (const int first : near.Slides()) {
            const TBoard between = *near.AfterSlide(first);
            if (Distance(between) != d + 1) {
                continue;
            }
            for (const int second : between.Slides()) {
                const TBoard far = *between.AfterSlide(second);
                const TSearchResult back = SolveBoard(far);
                if (static_cast<int>(back.Cells.size()) != d + 2 ||
                    *far.AfterSlide(back.Cells.front()) == between) {
                    continue;
                }
                TFewestMoves fewest;
                fewest.Learn(near, SolveBoard(near).Cells);
                fewest.Learn(far, back.Cells);
                ASSERT_FALSE(fewest.Known(between));
                fewest.Review({near, between, far});
                EXPECT_EQ(fewest.WaitFor(between, Patience), d + 1);
                EXPECT_EQ(fewest.Counts().Told, 1);
                EXPECT_EQ(fewest.Counts().Started, 0);
                return;
            }
        }
    }
    FAIL() << "no two slides away from the goal found";
}

// The start's search holds one thread for a minute. The path's one board is beside a figure the
// finder takes on trust (a made-up path of 78 slides), so its one bounded iteration runs for many
// seconds too; the board on show must not wait for it, and a new game drops it.
TEST_F(FewestMoves, APathsSearchGivesWayToTheBoardOnShowAndEndsWithTheGame) {
    const TBoard hardest = *TBoard::FromCells(4, Hardest);
    const TBoard beside = *hardest.AfterSlide(1); // 79 from the goal, as every neighbour is
    const TBoard beyond = *beside.AfterSlide(2);
    std::vector<TBoard> avoid = {beside};
    for (const int cell : beside.Slides()) {
        avoid.push_back(*beside.AfterSlide(cell));
    }
    std::mt19937 random(8);
    std::vector<int> walk;
    TBoard board = beyond;
    while (walk.size() < 78) {
        const TNeighbours cells = board.Slides();
        const int cell = cells.Cell[random() % static_cast<unsigned>(cells.Count)];
        const TBoard next = *board.AfterSlide(cell);
        if (std::find(avoid.begin(), avoid.end(), next) == avoid.end()) {
            walk.push_back(cell);
            board = next;
        }
    }
    TFewestMoves fewest;
    fewest.NewGame(hardest);
    fewest.Learn(beyond, walk);
    fewest.Review({beside});
    // The start's search and the path's, on both threads, in either order.
    ASSERT_TRUE(Eventually([&] {
        const TFewestMoves::TCounts counts = fewest.Counts();
        return counts.Started == 2 && counts.Path == 1;
    }));

    const TBoard easy = *TBoard::Goal(4).AfterSlide(14);
    fewest.Show(easy);
    EXPECT_EQ(fewest.WaitFor(easy, Patience), 1);
    EXPECT_FALSE(fewest.Known(beside)) << "the board on show did not wait for the path's search";
    EXPECT_EQ(fewest.Counts().Dropped, 1);
    EXPECT_TRUE(Eventually([&] { return fewest.Counts().Path == 2; }))
        << "the path's search is taken up again";

    fewest.NewGame(easy);
    EXPECT_EQ(fewest.WaitFor(easy, Patience), 1);
    // The path's search and the start's end; the shown board's may too, had it begun again.
    EXPECT_TRUE(Eventually([&] { return fewest.Counts().Dropped >= 3; }));
    EXPECT_EQ(fewest.Counts().Path, 2) << "nor is it taken up in the next game";
    EXPECT_FALSE(fewest.Known(hardest));
}

} // namespace
