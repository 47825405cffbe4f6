// The anytime 5x5 search: its answers replayed, never longer than the reduction's nor than the
// answer before them, its break, and the 5x5 tables' bound against true distances.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <unordered_map>

#include "anytime5.h"
#include "board.h"
#include "pattern5.h"
#include "patterntables.h"
#include "solver5.h"

namespace {

// Replays an answer by sliding the tile in each listed cell into the empty cell. A cell that
// AfterSlide refuses makes the whole answer invalid, and an empty list passes only for a start
// already at the goal.
bool ReachesGoal(const TBoard& Start, const std::vector<int>& Cells) {
    TBoard board = Start;
    for (const int cell : Cells) {
        const std::optional<TBoard> next = board.AfterSlide(cell);
        if (!next) {
            return false;
        }
        board = *next;
    }
    return board.IsGoal();
}

// Beams of at most 1024 positions: the answers do not hang on the machine's speed, and a
// sanitizer's build finishes them in seconds.
TEST(SearchFive, AnswersReplayAndImproveOnTheReductionStepByStep) {
    // The fixed seed matters for the 0.85 ratio at the end, which is a claim about these six
    // starts and not about every board.
    std::mt19937 random(77);
    double reduction = 0, found = 0;
    for (int i = 0; i < 6; ++i) {
        const TBoard start = DrawSolvable(5, random);
        const TSearchResult reduced = SolveFive(start, Tables());
        std::vector<std::vector<int>> answers;
        TFiveOptions options;
        options.MaxWidth = 1024;
        // Answer is only a reference for the length of the call, so its cells are copied. The
        // vector is captured by reference and has to outlive the search.
        options.Better = [&](const TFiveAnswer& Answer) { answers.push_back(Answer.Cells); };
        const TFiveResult result = SearchFive(start, Tables(), options);
        ASSERT_EQ(result.Status, TSearchStatus::Solved);
        EXPECT_TRUE(result.Complete);
        // An assertion, since front() and back() below need at least one answer.
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.front(), reduced.Cells) << "the first answer is the reduction's";
        // Strictly shorter, not merely as short. All solutions of one start have the same parity,
        // so each step in fact saves at least two moves.
        for (std::size_t k = 1; k < answers.size(); ++k) {
            EXPECT_LT(answers[k].size(), answers[k - 1].size()) << "start " << i;
        }
        EXPECT_EQ(result.Best.Cells, answers.back());
        for (const std::vector<int>& answer : answers) {
            EXPECT_TRUE(ReachesGoal(start, answer)) << "start " << i;
        }
        EXPECT_LE(result.Best.Cells.size(), reduced.Cells.size());
        EXPECT_GE(static_cast<int>(result.Best.Cells.size()), result.LowerBound);
        // The reported bound is the tables' estimate for the start itself; the search does not
        // raise it.
        EXPECT_EQ(result.LowerBound, Tables().FiveBoard().Estimate(CellsOf(start)));
        // Single starts only have to be no longer than the reduction; the gain is judged on the
        // sums. If the reductions came to 1200 moves, the answers would have to stay below 1020.
        reduction += static_cast<double>(reduced.Cells.size());
        found += static_cast<double>(result.Best.Cells.size());
    }
    // The beams exist to shorten the reduction's answers: on these starts they do, by far.
    EXPECT_LT(found, 0.85 * reduction);
}

TEST(SearchFive, NearTheGoalTheAnswerIsProvedTheFewest) {
    const TBoard goal = TBoard::Goal(5);
    const TBoard one = *goal.AfterSlide(goal.Blank() - 1);
    // The empty cell goes 24, 23, 18, 19 and back to 24, once around the corner block. It ends at
    // home, but three tiles have changed places, so this is not the goal again.
    const TBoard four = *(*(*(*goal.AfterSlide(23)).AfterSlide(18)).AfterSlide(19)).AfterSlide(24);
    for (const TBoard& start : {goal, one, four}) {
        const TFiveResult result = SearchFive(start, Tables());
        ASSERT_EQ(result.Status, TSearchStatus::Solved);
        EXPECT_TRUE(ReachesGoal(start, result.Best.Cells));
        EXPECT_TRUE(result.Best.Proved);
        EXPECT_TRUE(ProvedFewest(start, result.Best.Cells.size(), Tables()));
        EXPECT_LE(result.Best.Cells.size(), 4u);
    }
    // Three moves have the right parity for a start one move away, so parity alone cannot turn
    // this length down.
    EXPECT_FALSE(ProvedFewest(one, 3, Tables()));
}

TEST(SearchFive, UnsolvableOrNarrowStartIsRefused) {
    std::vector<int> cells = CellsOf(TBoard::Goal(5));
    // One swap of two tiles with the empty cell at home is an odd permutation, which no sequence
    // of slides can undo.
    std::swap(cells[0], cells[1]);
    const TFiveResult result = SearchFive(*TBoard::FromCells(5, cells), Tables());
    EXPECT_EQ(result.Status, TSearchStatus::Unsolvable);
    EXPECT_TRUE(result.Best.Cells.empty());
    EXPECT_EQ(SearchFive(TBoard::Goal(4), Tables()).Status, TSearchStatus::Malformed);
}

// A break before the first answer leaves none; one after it ends the search with the best so far;
// one from another thread ends a search that would otherwise run through every width.
TEST(SearchFive, BreakEndsTheSearch) {
    std::mt19937 random(8);
    const TBoard start = DrawSolvable(5, random);
    std::atomic<bool> stop{true};
    TFiveOptions options;
    options.Break = &stop;
    EXPECT_EQ(SearchFive(start, Tables(), options).Status, TSearchStatus::Broken);

    // The options keep a pointer to this flag, so it must be lowered before each further search.
    stop = false;
    int answers = 0;
    // The break is raised from inside the callback, so exactly one answer may be reported.
    options.Better = [&](const TFiveAnswer&) {
        ++answers;
        stop = true;
    };
    TFiveResult result = SearchFive(start, Tables(), options);
    // With an answer in hand a broken search still counts as Solved; only Complete tells that it
    // was cut short.
    EXPECT_EQ(result.Status, TSearchStatus::Solved);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result.Complete);
    EXPECT_EQ(result.Best.Cells, SolveFive(start, Tables()).Cells);

    stop = false;
    // The earlier callback would raise the break at the first answer, before the other thread had
    // its turn.
    options.Better = {};
    options.MaxWidth = 1 << 30;
    TSearchProgress progress;
    options.Progress = &progress;
    // Waiting for 100000 nodes makes the break land while the search is at work, not before it
    // starts.
    std::thread breaker([&] {
        while (progress.Nodes.load() < 100000) {
            std::this_thread::yield();
        }
        stop = true;
    });
    result = SearchFive(start, Tables(), options);
    breaker.join();
    EXPECT_EQ(result.Status, TSearchStatus::Solved);
    EXPECT_FALSE(result.Complete);
    EXPECT_TRUE(ReachesGoal(start, result.Best.Cells));
    // Here Bound ends as the length of the best answer, not as a lower bound on the distance.
    EXPECT_EQ(progress.Bound.load(), static_cast<int>(result.Best.Cells.size()));
}

// Every 5x5 position within 13 slides of the goal: neither bound exceeds its distance, and the
// full one has the distance's parity.
TEST(PatternTables5, BoundsNeverExceedTheDistance) {
    // One char per cell: 25 cells of five bits each would need 125 bits, too many for the 64-bit
    // key that serves the 4x4 board.
    const auto key = [](const TBoard& Board) {
        std::string k(Board.Cells().begin(), Board.Cells().end());
        return k;
    };
    std::unordered_map<std::string, int> distance;
    std::vector<TBoard> layer = {TBoard::Goal(5)};
    distance[key(layer[0])] = 0;
    int exact = 0;
    // Breadth-first search: emplace succeeds only the first time a board is seen, so d is its true
    // distance and no board is checked twice.
    for (int d = 1; d <= 13; ++d) {
        std::vector<TBoard> next;
        for (const TBoard& board : layer) {
            for (const int cell : board.Slides()) {
                const TBoard child = *board.AfterSlide(cell);
                if (distance.emplace(key(child), d).second) {
                    next.push_back(child);
                    const std::vector<int> cells = CellsOf(child);
                    const int estimate = Tables().FiveBoard().Estimate(cells);
                    ASSERT_LE(estimate, d);
                    // Each slide moves the empty cell to a square of the other colour, so a
                    // distance is odd exactly when the empty cell stands on the colour opposite
                    // its home's.
                    ASSERT_EQ(estimate % 2, d % 2);
                    // Being no larger than the full estimate, the frame's is held to the distance
                    // as well.
                    ASSERT_LE(Tables().FiveBoard().EstimateFrame(cells), estimate);
                    exact += estimate == d;
                }
            }
        }
        layer = std::move(next);
    }
    EXPECT_GT(exact, 0);
}

// One table serves a group and its reflection about the main diagonal: shown on small groups of
// the split's shapes, entry by entry.
TEST(PatternTables5, ReflectedGroupsHaveReflectedTables) {
    // Tile 2 has its home in row 0, column 1; reflected, that is row 1, column 0, the home of tile
    // 6. In the last case the two tiles trade homes, so the group maps onto itself in the other
    // order.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {{2, 3}, {6, 11}},
        {{8, 14}, {12, 18}},
        {{20, 24}, {24, 20}},
    };
    for (const auto& [from, to] : cases) {
        const TPatternTable5 a = *TPatternTable5::Build(from);
        const TPatternTable5 b = *TPatternTable5::Build(to);
        // An index holds the first tile's cell plus 25 times the second's. Cells 1 and 2 give 51;
        // reflected they are 5 and 10, which give 255.
        TPatternTable5::ForEachPlacement(2, [&](std::uint32_t Index) {
            const int first = static_cast<int>(Index % 25), second = static_cast<int>(Index / 25);
            const std::uint32_t mapped = static_cast<std::uint32_t>(TransposeCell5(first)) +
                                         25u * static_cast<std::uint32_t>(TransposeCell5(second));
            ASSERT_EQ(a.Excess(Index), b.Excess(mapped)) << to[0] << " at " << Index;
        });
    }
}

TEST(PatternTables5, GroupsReadTheirOwnTilesOnly) {
    const TPatternTables5& five = Tables().FiveBoard();
    EXPECT_EQ(five.Estimate(CellsOf(TBoard::Goal(5))), 0);
    std::mt19937 random(3);
    for (int i = 0; i < 20; ++i) {
        const std::vector<int> cells = CellsOf(DrawSolvable(5, random));
        int manhattan = 0, frame = 0;
        for (int cell = 0; cell < 25; ++cell) {
            const int tile = cells[static_cast<std::size_t>(cell)];
            // The empty cell is no tile, and counting its way home could push the sum above a true
            // lower bound.
            if (tile != 0) {
                const int d =
                    std::abs((tile - 1) % 5 - cell % 5) + std::abs((tile - 1) / 5 - cell / 5);
                manhattan += d;
                // The frame is the top row and the left column: tiles 1 to 5, then 6, 11, 16 and
                // 21. The condition is evaluated whole before the choice between d and 0.
                frame += tile <= 5 || (tile - 1) % 5 == 0 ? d : 0;
            }
        }
        // Every slide moves one tile by one cell, so tables that count their own tiles' moves
        // cannot read less than the Manhattan sum.
        EXPECT_GE(five.Estimate(cells), manhattan);
        EXPECT_GE(five.EstimateFrame(cells), frame);
    }
}

} // namespace
