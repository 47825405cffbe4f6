// The review of a game: its rows, detours and summary on 3x3 against distances known by hand and
// the distance table, on 4x4 against a breadth-first table of the boards near the goal; how it
// follows a game that grows and is taken back, and fills in as figures come.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "distance.h"
#include "fewest.h"
#include "patternstore.h"
#include "patterntables.h"
#include "review.h"

namespace {

using namespace std::chrono_literals;

constexpr TCells TwoAway = {1, 2, 3, 4, 5, 6, 0, 7, 8}; // cells 7 then 8 win

// A source that knows only what the test told it.
class TToldFigures final : public TKnownFigures {
public:
    std::optional<int> Fewest(const TBoard& Board) const override {
        const auto found = Figures.find(Key(Board));
        return found == Figures.end() ? std::nullopt : std::optional(found->second);
    }
    void Tell(const TBoard& Board, int Figure) { Figures[Key(Board)] = Figure; }

private:
    static std::vector<std::uint8_t> Key(const TBoard& Board) {
        return {Board.Cells().begin(), Board.Cells().end()};
    }
    std::map<std::vector<std::uint8_t>, int> Figures;
};

class Review : public testing::Test {
public:
    static void SetUpTestSuite() { TDistanceTable::Get(); }
};

// Away from the goal and back, a hint, and the win: figures any player can count.
TEST_F(Review, RowsDetoursAndSummaryOfA3x3GameKnownByHand) {
    TGame game(FromEngineCells(TwoAway));
    ASSERT_TRUE(game.Slide(3, TSlideBy::Player, 0)); // tile 4 down: one further
    ASSERT_TRUE(game.Slide(6, TSlideBy::Player, 0)); // and back
    ASSERT_TRUE(game.Slide(7, TSlideBy::Hint, 0));
    ASSERT_TRUE(game.Slide(8, TSlideBy::Player, 0));
    ASSERT_TRUE(game.Won());
    TReview review(game.Start(), game.History());
    EXPECT_EQ(review.Summary().Start, std::nullopt) << "nothing known before an update";
    EXPECT_EQ(review.Update(TWidthFigures()), 5);
    const std::vector<TReviewRow> rows = {
        {1, 4, 3, 6, TSlideBy::Player, 2, 3},
        {2, 4, 6, 3, TSlideBy::Player, 3, 2},
        {3, 7, 7, 6, TSlideBy::Hint, 2, 1},
        {4, 8, 8, 7, TSlideBy::Player, 1, 0},
    };
    EXPECT_EQ(review.Rows(), rows);
    EXPECT_TRUE(review.Rows()[0].Detour());
    EXPECT_FALSE(review.Rows()[1].Detour());
    TReviewSummary summary;
    summary.Start = 2;
    summary.Now = 0;
    summary.Moves = 3;
    summary.Hints = 1;
    summary.Detours = 1;
    summary.Complete = true;
    EXPECT_EQ(review.Summary(), summary);
    EXPECT_EQ(review.Summary().DetourMoves(), 2);
    EXPECT_EQ(review.Ideal(0), 2);
    EXPECT_EQ(review.Ideal(1), 1);
    EXPECT_EQ(review.Ideal(4), 0) << "the ideal line stops at the goal";
    EXPECT_EQ(review.Update(TWidthFigures()), 0);
}

// A longer game to the goal, with detours, hints and a playback: each figure is the table's, and
// every slide beyond the start's figure is half of a detour.
TEST_F(Review, A3x3GamesFiguresAreTheTablesAndItsDetoursMakeUpTheExtraSlides) {
    const TDistanceTable& table = TDistanceTable::Get();
    std::mt19937 random(33);
    TGame game(FromEngineCells(table.DrawAt(22, random)));
    int away = 0;
    while (!game.Won()) {
        const int now = table.Distance(ToEngineCells(game.Board()));
        std::vector<int> towards;
        std::vector<int> further;
        for (const int cell : game.Board().Slides()) {
            const int next = table.Distance(ToEngineCells(*game.Board().AfterSlide(cell)));
            (next < now ? towards : further).push_back(cell);
        }
        // A detour now and then while the game is young; otherwise the way home.
        const bool detour = away < 5 && !further.empty() && random() % 3 == 0;
        const int chosen = detour ? further.front() : towards.front();
        away += detour ? 1 : 0;
        const auto slides = game.History().size();
        const TSlideBy by = slides % 7 == 3    ? TSlideBy::Hint
                            : slides % 11 == 5 ? TSlideBy::Playback
                                               : TSlideBy::Player;
        ASSERT_TRUE(game.Slide(chosen, by, 0));
    }
    TReview review(game.Start(), game.History());
    review.Update(TWidthFigures());
    ASSERT_TRUE(review.Complete());
    const std::vector<TBoard> boards = game.ReplayBoards();
    ASSERT_EQ(review.Rows().size(), boards.size());
    for (std::size_t row = 0; row < boards.size(); ++row) {
        const TBoard before = row == 0 ? game.Start() : boards[row - 1];
        EXPECT_EQ(review.Rows()[row].Before, table.Distance(ToEngineCells(before))) << row;
        EXPECT_EQ(review.Rows()[row].After, table.Distance(ToEngineCells(boards[row]))) << row;
        EXPECT_EQ(review.Boards()[row + 1], boards[row]);
    }
    const TReviewSummary summary = review.Summary();
    EXPECT_EQ(summary.Start, 22);
    EXPECT_GT(summary.Detours, 0);
    EXPECT_EQ(summary.Detours, away);
    EXPECT_GT(summary.Hints, 0);
    EXPECT_GT(summary.Played, 0);
    EXPECT_EQ(summary.Moves, game.MoveCount());
    EXPECT_EQ(summary.Hints + summary.Played, game.Hints()) << "nothing was undone";
    EXPECT_EQ(summary.Moves + summary.Hints + summary.Played,
              *summary.Start + summary.DetourMoves());
}

TEST_F(Review, FollowsTheGameAsItGrowsIsTakenBackAndStartsAgain) {
    TToldFigures figures;
    TGame game(FromEngineCells(TwoAway));
    TReview review(game.Start(), game.History());
    figures.Tell(game.Start(), 2);
    EXPECT_EQ(review.Update(figures), 1);
    EXPECT_TRUE(review.Complete());
    EXPECT_TRUE(review.Rows().empty());

    game.Slide(3, TSlideBy::Player, 0);
    game.Slide(6, TSlideBy::Player, 0);
    EXPECT_EQ(review.Follow(game.Start(), game.History()), 0u);
    ASSERT_EQ(review.Rows().size(), 2u);
    EXPECT_EQ(review.Rows()[0].Before, 2) << "the start's figure is kept";
    EXPECT_EQ(review.Rows()[1].After, std::nullopt);
    EXPECT_FALSE(review.Complete());
    // The board after the slide back is the start: its figure comes at once.
    EXPECT_EQ(review.Update(figures), 1);
    EXPECT_EQ(review.Rows()[1].After, 2);
    EXPECT_EQ(review.Rows()[0].After, std::nullopt);

    figures.Tell(review.Boards()[1], 3);
    game.Slide(7, TSlideBy::Hint, 0);
    EXPECT_EQ(review.Follow(game.Start(), game.History()), 2u);
    EXPECT_EQ(review.Rows()[2].Before, 2);
    EXPECT_EQ(review.Update(figures), 1) << "the detour's board";
    EXPECT_TRUE(review.Rows()[0].Detour());
    EXPECT_EQ(review.Summary().Detours, 1);
    EXPECT_FALSE(review.Summary().Complete);

    // Undo takes its rows away; the rows before keep their figures.
    game.Undo();
    game.Undo();
    EXPECT_EQ(review.Follow(game.Start(), game.History()), 1u);
    ASSERT_EQ(review.Rows().size(), 1u);
    EXPECT_EQ(review.Rows()[0].After, 3);
    EXPECT_TRUE(review.Complete());
    // The same slide made by someone else is another row.
    game.Undo();
    game.Slide(3, TSlideBy::Hint, 0);
    EXPECT_EQ(review.Follow(game.Start(), game.History()), 0u);
    EXPECT_EQ(review.Rows()[0].By, TSlideBy::Hint);
    EXPECT_EQ(review.Follow(game.Start(), game.History()), 1u) << "nothing changed";

    game.NewGame(FromEngineCells({1, 2, 3, 4, 5, 6, 7, 0, 8}));
    EXPECT_EQ(review.Follow(game.Start(), game.History()), 0u);
    EXPECT_TRUE(review.Rows().empty());
    EXPECT_EQ(review.Fewest(0), std::nullopt) << "a new start's figure is not the old one's";
    EXPECT_EQ(review.Update(TWidthFigures()), 1);
    EXPECT_EQ(review.Summary().Start, 1);
}

TEST_F(Review, RefusesAWidthWithoutFiguresAndAHistoryThatDoesNotFollow) {
    EXPECT_FALSE(Reviewable(5));
    EXPECT_TRUE(Reviewable(3));
    EXPECT_TRUE(Reviewable(4));
    EXPECT_THROW(TReview{TBoard::Goal(5)}, std::invalid_argument);
    const TBoard start = FromEngineCells(TwoAway);
    const std::vector<TSlide> apart = {{7, 6, TSlideBy::Player}, {0, 7, TSlideBy::Player}};
    EXPECT_THROW((TReview{start, apart}), std::invalid_argument);
    const std::vector<TSlide> elsewhere = {{4, 3, TSlideBy::Player}};
    EXPECT_THROW((TReview{start, elsewhere}), std::invalid_argument) << "the empty cell is not 3";
    TReview review(start, std::span(apart).first(1));
    EXPECT_THROW(review.Follow(start, apart), std::invalid_argument);
    EXPECT_THROW(review.Follow(TBoard::Goal(5), {}), std::invalid_argument);
    EXPECT_EQ(review.Rows().size(), 1u) << "a refused history leaves the review as it was";
    EXPECT_EQ(review.Start(), start);
}

// A 4x4 game near the goal, with detours and a hint, reviewed with the finder: each figure is
// the one a breadth-first search of every board within reach gives.
TEST_F(Review, A4x4GamesFiguresFromTheFinderAreTheBreadthFirstDistances) {
    TPatternStore::Prepare({MOSARO_PATTERN_FILE});
    constexpr int Reach = 14;
    const std::unordered_map<std::uint64_t, int> near = Near(Reach);
    const auto distance = [&near](const TBoard& Board) {
        std::uint64_t key = 0;
        for (const std::uint8_t value : Board.Cells()) {
            key = key << 4 | value;
        }
        const auto found = near.find(key);
        return found == near.end() ? -1 : found->second;
    };
    std::mt19937 random(4);
    TBoard start = TBoard::Goal(4);
    while (distance(start) != 10) {
        start = Shuffle(TBoard::Goal(4), 14, random);
    }
    TGame game(start);
    int detours = 0;
    while (!game.Won()) {
        // Away from the goal at the second, fifth and eighth slides; a hint's slide the seventh.
        const std::size_t slides = game.History().size();
        const bool away = detours < 3 && slides % 3 == 1;
        const int now = distance(game.Board());
        bool slid = false;
        for (const int cell : game.Board().Slides()) {
            if ((distance(*game.Board().AfterSlide(cell)) > now) == away) {
                slid = game.Slide(cell, slides == 6 ? TSlideBy::Hint : TSlideBy::Player, 0);
                break;
            }
        }
        ASSERT_TRUE(slid) << "no slide of the kind wanted after " << slides;
        detours += away ? 1 : 0;
    }
    ASSERT_EQ(detours, 3);

    std::mutex lock;
    int found = 0;
    std::condition_variable came;
    TFewestMoves finder([&] {
        const std::lock_guard<std::mutex> hold(lock);
        ++found;
        came.notify_one();
    });
    // As in a game: the start's figure is found as the game begins, the review asked for later.
    finder.NewGame(game.Start());
    ASSERT_EQ(finder.WaitFor(game.Start(), 120s), 10);
    TReview review(game.Start(), game.History());
    finder.Review(review.Boards());
    const TWidthFigures figures(&finder);
    const auto patience = std::chrono::steady_clock::now() + 120s;
    review.Update(figures);
    while (!review.Complete() && std::chrono::steady_clock::now() < patience) {
        std::unique_lock<std::mutex> hold(lock);
        came.wait_for(hold, 100ms, [&] { return found > 0; });
        found = 0;
        hold.unlock();
        review.Update(figures);
    }
    ASSERT_TRUE(review.Complete());
    for (std::size_t move = 0; move < review.Boards().size(); ++move) {
        EXPECT_EQ(review.Fewest(move), distance(review.Boards()[move])) << move;
    }
    const TReviewSummary summary = review.Summary();
    EXPECT_EQ(summary.Start, 10);
    EXPECT_EQ(summary.Now, 0);
    EXPECT_EQ(summary.Detours, 3);
    EXPECT_EQ(summary.Hints, 1);
    EXPECT_EQ(summary.Moves, 15);
    EXPECT_EQ(finder.Counts().Full, 1) << "only the start is searched in full";
}

} // namespace
