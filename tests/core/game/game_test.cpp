// The game model on boards of every width: slides and their count, undo and redo, hints, the
// clock, the win and new boards.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "boards.h"
#include "distance.h"
#include "game.h"
#include "playback.h"

namespace {

constexpr TCells Goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};
constexpr TCells Centre = {1, 2, 3, 4, 0, 5, 6, 7, 8};  // empty cell in the middle
constexpr TCells TwoAway = {1, 2, 3, 4, 5, 6, 0, 7, 8}; // cells 7 then 8 win

// The scripts and boards below are written for 3x3. On a wider board they play in a 3x3 square
// of it: the one at the top left (Origin 0), or the one at the bottom right, beside the goal's
// empty cell.
int BottomRight(int Width) {
    return (Width - 3) * (Width + 1);
}

int CellAt(int Width, int Origin, int Cell3) {
    return Origin + Cell3 / 3 * Width + Cell3 % 3;
}

// The 3x3 board Cells as it stands in the top left square of the board Width wide that starts
// with the empty cell where the 3x3 centre is: each tile named as that start names its cell.
TBoard InCorner(int Width, const TCells& Cells) {
    const TBoard start = BlankAt(Width, Width + 1);
    std::vector<int> cells(start.Cells().begin(), start.Cells().end());
    for (int cell = 0; cell < 9; ++cell) {
        const int home =
            static_cast<int>(std::find(Centre.begin(), Centre.end(), Cells[cell]) - Centre.begin());
        cells[static_cast<std::size_t>(CellAt(Width, 0, cell))] = start.At(CellAt(Width, 0, home));
    }
    return TBoard::FromCells(Width, cells).value();
}

// A script of commands written as words: "p5" the player slides the tile of cell 5, "h3" a hint
// does, "u" undo, "r" redo; cells as CellAt names them.
void Play(TGame& Game, const std::string& Script, TMilliseconds Now = 0, int Origin = 0) {
    std::size_t i = 0;
    while (i < Script.size()) {
        const char command = Script[i++];
        if (command == ' ') {
            continue;
        }
        if (command == 'u') {
            Game.Undo();
        } else if (command == 'r') {
            Game.Redo(Now);
        } else {
            const int cell = CellAt(Game.Width(), Origin, Script[i++] - '0');
            Game.Slide(cell, command == 'p' ? TSlideBy::Player : TSlideBy::Hint, Now);
        }
    }
}

std::string WidthName(const testing::TestParamInfo<int>& Info) {
    return std::to_string(Info.param) + "x" + std::to_string(Info.param);
}

class TGameOfWidth : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Game, TGameOfWidth, testing::Values(3, 4, 5), WidthName);

TEST(Game, SlidesOnlyATileBesideTheEmptyCell) {
    struct TCase {
        int Width;
        int Blank;
        std::vector<int> Slides; // every other cell, and the cells just off the board, do not
    };
    // Cells next to each other in the numbering but on two rows never slide into each other.
    const TCase cases[] = {
        {3, 4, {1, 3, 5, 7}},     {3, 3, {0, 4, 6}},  {3, 8, {5, 7}},    {4, 5, {1, 4, 6, 9}},
        {4, 7, {3, 6, 11}},       {4, 8, {4, 9, 12}}, {4, 15, {11, 14}}, {5, 0, {1, 5}},
        {5, 12, {7, 11, 13, 17}}, {5, 4, {3, 9}},     {5, 20, {15, 21}},
    };
    for (const TCase& c : cases) {
        const TBoard start = BlankAt(c.Width, c.Blank);
        for (int cell = -1; cell <= c.Width * c.Width; ++cell) {
            SCOPED_TRACE(testing::Message()
                         << c.Width << " wide, empty cell " << c.Blank << ", cell " << cell);
            const bool slides = std::find(c.Slides.begin(), c.Slides.end(), cell) != c.Slides.end();
            TGame game(start);
            EXPECT_EQ(game.Slide(cell, TSlideBy::Player, 0), slides);
            EXPECT_EQ(game.MoveCount(), slides ? 1 : 0);
            EXPECT_EQ(game.Blank(), slides ? cell : c.Blank);
            EXPECT_EQ(game.History().size(), slides ? 1u : 0u);
            if (!slides) {
                EXPECT_EQ(game.Board(), start);
            }
        }
    }
}

struct TScriptCase {
    const char* Script;
    TCells Board;
    int Moves;
    int Hints;
    std::size_t History;
    bool CanUndo;
    bool CanRedo;
};

class TScripts : public testing::TestWithParam<std::tuple<int, TScriptCase>> {};

TEST_P(TScripts, RestoreExactPositionsAndCounts) {
    const auto& [width, c] = GetParam();
    TGame game(InCorner(width, Centre));
    Play(game, c.Script);
    EXPECT_EQ(game.Board(), InCorner(width, c.Board));
    EXPECT_EQ(game.MoveCount(), c.Moves);
    EXPECT_EQ(game.Hints(), c.Hints);
    EXPECT_EQ(game.History().size(), c.History);
    EXPECT_EQ(game.CanUndo(), c.CanUndo);
    EXPECT_EQ(game.CanRedo(), c.CanRedo);
    EXPECT_EQ(game.Board().At(game.Blank()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Game, TScripts,
    testing::Combine(
        testing::Values(3, 4, 5),
        testing::Values(
            TScriptCase{"", Centre, 0, 0, 0, false, false},
            TScriptCase{"u r", Centre, 0, 0, 0, false, false},
            TScriptCase{"p5", {1, 2, 3, 4, 5, 0, 6, 7, 8}, 1, 0, 1, true, false},
            TScriptCase{"p5 u", Centre, 0, 0, 0, false, true},
            TScriptCase{"p5 u r", {1, 2, 3, 4, 5, 0, 6, 7, 8}, 1, 0, 1, true, false},
            TScriptCase{"p5 p8 u u", Centre, 0, 0, 0, false, true},
            TScriptCase{"p5 p8 u u r", {1, 2, 3, 4, 5, 0, 6, 7, 8}, 1, 0, 1, true, true},
            TScriptCase{"p5 p8 u u u u r r r", {1, 2, 3, 4, 5, 8, 6, 7, 0}, 2, 0, 2, true, false},
            // A new slide clears what could be redone.
            TScriptCase{"p5 p8 u u p3", {1, 2, 3, 0, 4, 5, 6, 7, 8}, 1, 0, 1, true, false},
            TScriptCase{"p5 u p3 r", {1, 2, 3, 0, 4, 5, 6, 7, 8}, 1, 0, 1, true, false},
            // A hint's slide moves the board but not the player's count; its undo restores
            // both, and the hint stays taken.
            TScriptCase{"h5", {1, 2, 3, 4, 5, 0, 6, 7, 8}, 0, 1, 1, true, false},
            TScriptCase{"p5 h8 u", {1, 2, 3, 4, 5, 0, 6, 7, 8}, 1, 1, 1, true, true},
            TScriptCase{"p5 h8 u u", Centre, 0, 1, 0, false, true},
            TScriptCase{"p5 h8 u u r r", {1, 2, 3, 4, 5, 8, 6, 7, 0}, 1, 1, 2, true, false},
            // Sliding back and forth counts every slide.
            TScriptCase{"p5 p4 p5 p4", Centre, 4, 0, 4, true, false})));

TEST(Game, ScriptsOnAWiderBoardPlayInItsCorner) {
    EXPECT_EQ(InCorner(3, Centre), BlankAt(3, 4));
    EXPECT_EQ(InCorner(5, Centre), BlankAt(5, 6));
    const std::vector<int> below = {1, 2, 3, 4, 5, 9, 6, 7, 8, 0, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(InCorner(4, {1, 2, 3, 4, 7, 5, 6, 0, 8}), TBoard::FromCells(4, below));
    EXPECT_EQ(CellAt(5, BottomRight(5), 0), 12);
    EXPECT_EQ(CellAt(4, BottomRight(4), 8), 15);
}

TEST_P(TGameOfWidth, UndoRetracesEveryPositionOfALongGame) {
    const int width = GetParam();
    std::mt19937 random(11);
    TGame game(TBoard::Goal(width));
    std::vector<TBoard> seen = {game.Board()};
    std::vector<int> counts = {0};
    for (int i = 0; i < 500; ++i) {
        const int cell = static_cast<int>(random() % static_cast<unsigned>(width * width));
        const TSlideBy by = random() % 4 == 0 ? TSlideBy::Hint : TSlideBy::Player;
        if (game.Slide(cell, by, i)) {
            seen.push_back(game.Board());
            counts.push_back(game.MoveCount());
        }
    }
    ASSERT_GT(seen.size(), 50u);
    for (std::size_t k = seen.size(); k-- > 0;) {
        ASSERT_EQ(game.Board(), seen[k]);
        ASSERT_EQ(game.MoveCount(), counts[k]);
        game.Undo();
    }
    EXPECT_FALSE(game.Undo());
    for (std::size_t k = 1; k < seen.size(); ++k) {
        ASSERT_TRUE(game.Redo(0));
        ASSERT_EQ(game.Board(), seen[k]);
        ASSERT_EQ(game.MoveCount(), counts[k]);
    }
    EXPECT_FALSE(game.Redo(0));
}

TEST_P(TGameOfWidth, HistoryReplayedFromTheStartRebuildsTheBoard) {
    TGame game(InCorner(GetParam(), Centre));
    Play(game, "p5 p8 h7 u p7 p6 u r p3");
    TGame replay(game.Start());
    const std::vector<TBoard> boards = game.ReplayBoards();
    ASSERT_EQ(boards.size(), game.History().size());
    for (std::size_t i = 0; i < game.History().size(); ++i) {
        const TSlide& slide = game.History()[i];
        ASSERT_TRUE(replay.Slide(slide.From, slide.By, 0));
        EXPECT_EQ(boards[i], replay.Board()) << "after slide " << i + 1;
    }
    EXPECT_EQ(replay.Board(), game.Board());
    EXPECT_EQ(replay.History(), game.History());
}

TEST(Playback, ShowsEachBoardOnceInOrder) {
    const TBoard a = FromEngineCells(Centre);
    const TBoard b = FromEngineCells({1, 2, 3, 4, 5, 0, 6, 7, 8});
    TPlayback playback(TPlayback::TKind::Replay, {a, b});
    EXPECT_TRUE(playback.IsReplay());
    EXPECT_EQ(playback.Count(), 2u);
    ASSERT_NE(playback.Step(), nullptr);
    EXPECT_EQ(playback.StepIndex(), 1u);
    EXPECT_FALSE(playback.Finished());
    const TBoard* last = playback.Step();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*last, b);
    EXPECT_TRUE(playback.Finished());
    EXPECT_EQ(playback.Step(), nullptr);
    EXPECT_EQ(playback.StepIndex(), 2u);
    EXPECT_TRUE(TPlayback().Finished());
    EXPECT_FALSE(TPlayback().IsReplay());
}

// A new game may be of another width than the last one.
TEST(Game, NewGameClearsUndoRedoHintsAndClock) {
    const int ways[][2] = {{3, 3}, {3, 5}, {5, 4}, {4, 3}};
    for (const auto& [from, to] : ways) {
        SCOPED_TRACE(testing::Message() << from << " wide, then " << to);
        TGame game(InCorner(from, Centre));
        Play(game, "p5 h8 p7 u", 100);
        const TBoard goal = TBoard::Goal(to);
        game.NewGame(goal);
        EXPECT_EQ(game.Board(), goal);
        EXPECT_EQ(game.Start(), goal);
        EXPECT_EQ(game.Width(), to);
        EXPECT_EQ(game.Blank(), to * to - 1);
        EXPECT_EQ(game.MoveCount(), 0);
        EXPECT_EQ(game.Hints(), 0);
        EXPECT_FALSE(game.CanUndo());
        EXPECT_FALSE(game.CanRedo());
        EXPECT_FALSE(game.Clock().Started());
        EXPECT_FALSE(game.Won());
        EXPECT_TRUE(game.ReplayBoards().empty());
        EXPECT_TRUE(game.Slide(to * to - 2, TSlideBy::Player, 0));
    }
}

TEST_P(TGameOfWidth, StepAcceptsOnlyThePositionOneSlideAway) {
    const int width = GetParam();
    const TBoard below = InCorner(width, {1, 2, 3, 4, 7, 5, 6, 0, 8});
    TGame game(InCorner(width, Centre));
    EXPECT_TRUE(game.Step(below, TSlideBy::Playback, 0));
    EXPECT_EQ(game.Board(), below);
    EXPECT_EQ(game.Hints(), 1);
    EXPECT_EQ(game.MoveCount(), 0);
    EXPECT_FALSE(game.Step(below, TSlideBy::Playback, 0));                 // the same board
    EXPECT_FALSE(game.Step(InCorner(width, Goal), TSlideBy::Playback, 0)); // two away
    EXPECT_FALSE(
        game.Step(InCorner(width, {2, 1, 3, 4, 0, 5, 6, 7, 8}), TSlideBy::Playback, 0)); // no slide
    // No board of another width is a step, wherever its empty cell is.
    for (const int other : {3, 4, 5}) {
        for (int blank = 0; other != width && blank < other * other; ++blank) {
            EXPECT_FALSE(game.Step(BlankAt(other, blank), TSlideBy::Playback, 0)) << other;
        }
    }
    EXPECT_EQ(game.History().size(), 1u);
    EXPECT_EQ(game.Board(), below);
}

TEST_P(TGameOfWidth, ClockRunsFromTheFirstSlideAndStopsAtTheWin) {
    const int width = GetParam();
    const int corner = BottomRight(width);
    TGame game(BlankAt(width, width * width - 3));
    EXPECT_EQ(game.Clock().Elapsed(5000), 0);
    EXPECT_FALSE(game.Clock().Started());
    Play(game, "p7", 1000, corner);
    EXPECT_TRUE(game.Clock().Running());
    EXPECT_EQ(game.Clock().Elapsed(3500), 2500);
    EXPECT_FALSE(game.Won());
    Play(game, "p8", 4000, corner);
    EXPECT_TRUE(game.Won());
    EXPECT_FALSE(game.Clock().Running());
    EXPECT_EQ(game.Clock().Elapsed(99000), 3000);
    // Moving on after the win neither restarts the clock nor wins again.
    Play(game, "p5", 5000, corner);
    Play(game, "p8", 6000, corner);
    EXPECT_EQ(game.Clock().Elapsed(99000), 3000);
    EXPECT_EQ(game.MoveCount(), 4);
}

TEST_P(TGameOfWidth, ReportsItsWinOnceFromTheSlideThatMadeIt) {
    struct TCase {
        const char* Script; // from two slides away: cells 7 then 8 win
        bool ByPlayer;
        bool Unaided;
        bool FewestShown;
    };
    const TCase cases[] = {
        {"p7 p8", true, true, false},
        {"p7 h8", false, false, false}, // a hint's slide finished it
        {"h7 p8", true, false, false},  // the player finished a game a hint helped
        {"p7 u p7 p8", true, false, false},
        {"p7 p8", true, false, true},
    };
    const int width = GetParam();
    const int corner = BottomRight(width);
    for (const TCase& c : cases) {
        TGame game(BlankAt(width, width * width - 3), 2);
        game.SetOptimum(2);
        if (c.FewestShown) {
            game.ShowedFewest();
        }
        const std::string script = c.Script;
        Play(game, script.substr(0, script.size() - 2), 1000, corner);
        EXPECT_FALSE(game.JustWon()) << c.Script;
        Play(game, script.substr(script.size() - 2), 4000, corner);
        ASSERT_TRUE(game.JustWon()) << c.Script;
        EXPECT_EQ(game.Board(), TBoard::Goal(width));
        const TWin win = game.Win();
        EXPECT_EQ(win.Level, 2);
        EXPECT_EQ(win.Optimum, 2);
        EXPECT_EQ(win.Moves, game.MoveCount());
        EXPECT_EQ(win.Time, 3000) << c.Script;
        EXPECT_EQ(win.ByPlayer, c.ByPlayer) << c.Script;
        EXPECT_EQ(win.Unaided, c.Unaided) << c.Script;
        EXPECT_EQ(win.Counts(), c.ByPlayer) << c.Script;
        // Any later command, the win's own undo and redo among them, wins nothing again.
        for (const char* later : {"u", "r", "p5", "p8"}) {
            Play(game, later, 5000, corner);
            EXPECT_FALSE(game.JustWon()) << c.Script << " then " << later;
        }
        EXPECT_TRUE(game.Won());
    }
}

// The won game is what the winning slide left: slides after it, an undo or a hint among them,
// change neither its count, nor its time, nor its help.
TEST_P(TGameOfWidth, TheWinStaysAsTheWinningSlideLeftIt) {
    const int width = GetParam();
    const int corner = BottomRight(width);
    TGame game(BlankAt(width, width * width - 2), 1);
    Play(game, "p8", 2000, corner);
    ASSERT_TRUE(game.Won());
    Play(game, "p7 u h7 p8 p7", 9000, corner);
    game.SetOptimum(1);
    const TWin win = game.Win();
    EXPECT_EQ(win.Moves, 1);
    EXPECT_EQ(win.Time, 0);
    EXPECT_TRUE(win.ByPlayer);
    EXPECT_TRUE(win.Unaided);
    EXPECT_EQ(win.Optimum, 1) << "the start's figure may come after the win";
    EXPECT_NE(game.MoveCount(), win.Moves);
}

TEST_P(TGameOfWidth, NewGameTakesItsLevelAndForgetsTheOldOptimumAndHelp) {
    const int width = GetParam();
    TGame game(InCorner(width, Centre));
    // Level 0 is the 3x3 shuffle, untimed; the larger boards' uniform draw is timed.
    EXPECT_EQ(game.Timed(), width != 3);
    game.SetOptimum(14);
    game.ShowedFewest();
    Play(game, "p5 u");
    game.NewGame(TBoard::Goal(width), 3);
    EXPECT_EQ(game.Level(), 3);
    EXPECT_TRUE(game.Timed());
    EXPECT_FALSE(game.Optimum());
    EXPECT_TRUE(game.Unaided());
    EXPECT_FALSE(game.JustWon());
    EXPECT_EQ((TWin{ShuffleLevel, 1, 1, 0, true, true, width}.Counts()), width != 3);
    EXPECT_EQ(game.Win().Width, width);
}

TEST_P(TGameOfWidth, UndoingToTheGoalIsNoWin) {
    const int width = GetParam();
    TGame game(TBoard::Goal(width));
    game.Slide(width * width - 2, TSlideBy::Player, 10);
    EXPECT_FALSE(game.IsGoal());
    game.Undo();
    EXPECT_TRUE(game.IsGoal());
    EXPECT_FALSE(game.Won());
    EXPECT_TRUE(game.Clock().Running());
}

// The window hands the 3x3 engine its cells and takes its boards back.
TEST(Game, EngineCellsAreTheBoardOfWidthThreeAndOnlyThat) {
    for (const TCells& cells : {Goal, Centre, TCells{8, 7, 6, 5, 4, 3, 2, 1, 0}}) {
        const TBoard board = FromEngineCells(cells);
        EXPECT_EQ(board.Width(), 3);
        EXPECT_EQ(board.Blank(), TMove(cells).FindBlank());
        EXPECT_EQ(ToEngineCells(board), cells);
    }
    EXPECT_THROW(ToEngineCells(TBoard::Goal(4)), std::invalid_argument);
    EXPECT_THROW(ToEngineCells(TBoard::Goal(5)), std::invalid_argument);
    EXPECT_THROW(FromEngineCells({1, 1, 3, 4, 5, 6, 7, 8, 0}), std::invalid_argument);
    EXPECT_THROW(FromEngineCells({1, 2, 3, 4, 5, 6, 7, 8, 9}), std::invalid_argument);
}

// A new game of each size: the 3x3 keeps its shuffle from the board it had (or from the goal when
// the board was another size), the larger boards are drawn among the solvable ones.
TEST(Game, NewBoardOfEachWidthIsSolvableAndOfThatWidth) {
    std::mt19937 random(7);
    for (int from : {3, 4, 5}) {
        for (int width : {3, 4, 5}) {
            const TBoard board = NewBoard(width, ShuffleLevel, TBoard::Goal(from), random);
            EXPECT_EQ(board.Width(), width) << from << " to " << width;
            EXPECT_TRUE(board.Solvable()) << from << " to " << width;
        }
    }
    // On 3x3 the same seed and board give the engine's own shuffle.
    std::mt19937 a(42);
    std::mt19937 b(42);
    const TCells first = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(ToEngineCells(NewBoard(3, ShuffleLevel, FromEngineCells(first), a)),
              NewBoard(ShuffleLevel, first, b));
    // A level's band on 3x3.
    const TBoard banded = NewBoard(3, 2, TBoard::Goal(3), random);
    const int distance = TDistanceTable::Get().Distance(ToEngineCells(banded));
    EXPECT_GE(distance, Levels[2].Least);
    EXPECT_LE(distance, Levels[2].Most);
}

TEST(Game, ShuffleMakesAnOddWalkOfLegalMovesLikeTheStartUp) {
    std::mt19937 random(1);
    const TCells first = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < 20; ++i) {
        const TCells board = NewBoard(ShuffleLevel, first, random);
        const int blank = TMove(board).FindBlank();
        EXPECT_EQ(blank % 2, 1) << testing::PrintToString(board);
        EXPECT_NE(TDistanceTable::Get().Distance(board), TDistanceTable::Unsolvable);
    }
    // The same seed gives the same walk.
    std::mt19937 a(42);
    std::mt19937 b(42);
    EXPECT_EQ(NewBoard(ShuffleLevel, first, a), NewBoard(ShuffleLevel, first, b));
}

// One clock text for the progress window, the game's time and the records.
TEST(ClockText, HoursMinutesSecondsRoundedAndNeverNegative) {
    const std::pair<TMilliseconds, const char*> cases[] = {
        {0, "0:00:00"},         {-5000, "0:00:00"},     {7000, "0:00:07"},    {6996, "0:00:07"},
        {7499, "0:00:07"},      {59999, "0:01:00"},     {3599000, "0:59:59"}, {3600000, "1:00:00"},
        {36061000, "10:01:01"}, {90061000, "25:01:01"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(ClockText(time), text) << time;
    }
}

} // namespace
