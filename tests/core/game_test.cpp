// The game model: slides and their count, undo and redo, hints, the clock, the win and new boards.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "distance.h"
#include "game.h"
#include "playback.h"

namespace {

// Drives the game model through slides, undo, redo and new games, and checks the board, counts,
// history, clock and win it reports after them. Times are passed in as plain numbers, so no test
// waits on a real clock. Many tests write their commands as a short script, which a helper feeds
// to a game one at a time. The playback of stored boards is checked on its own, and the shuffle is
// checked against the distance table.
constexpr TCells Goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};
constexpr TCells Centre = {1, 2, 3, 4, 0, 5, 6, 7, 8}; // empty cell in the middle

// A script of commands written as words: "p5" the player slides the tile of cell 5, "h3" a hint
// does, "u" undo, "r" redo.
void Play(TGame& Game, const std::string& Script, TMilliseconds Now = 0) {
    // The results of Undo, Redo and Slide are dropped, so a refused command passes silently; cases
    // such as "u r" on a fresh game rely on that. Callers must check the game's state afterwards.
    // Every command in one call shares the same Now.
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
            // The digit is consumed together with its letter, so a slide takes two characters and
            // the cell is a single digit: "p5" gives '5' - '0' = 5. Letters other than p, u and r
            // end up here too and count as a hint.
            const int cell = Script[i++] - '0';
            Game.Slide(cell, command == 'p' ? TSlideBy::Player : TSlideBy::Hint, Now);
        }
    }
}

TEST(Game, SlidesOnlyATileBesideTheEmptyCell) {
    struct TCase {
        int Cell;
        bool Slides;
    };
    // From the centre: the four sides move; the corners and a cell off the board do not.
    const TCase cases[] = {{1, true},  {3, true},  {5, true},  {7, true},   {0, false}, {2, false},
                           {6, false}, {8, false}, {4, false}, {-1, false}, {9, false}};
    for (const TCase& c : cases) {
        // A fresh game for each case keeps the empty cell at 4, so one accepted slide cannot
        // change what the next case may do.
        TGame game(Centre);
        EXPECT_EQ(game.Slide(c.Cell, TSlideBy::Player, 0), c.Slides) << "cell " << c.Cell;
        EXPECT_EQ(game.MoveCount(), c.Slides ? 1 : 0);
        // The empty cell moves to where the tile came from: sliding cell 5 leaves it at 5, and a
        // refused slide leaves it at 4.
        EXPECT_EQ(game.Blank(), c.Slides ? c.Cell : 4);
        EXPECT_EQ(game.History().size(), c.Slides ? 1u : 0u);
    }
    // Cells 3 and 2 are next to each other in the numbering, not on the board.
    TGame game({1, 2, 3, 0, 4, 5, 6, 7, 8});
    // Cell 2 ends the top row and cell 3 begins the middle one, so a test for indexes differing by
    // 1 would wrongly accept this slide.
    EXPECT_FALSE(game.Slide(2, TSlideBy::Player, 0));
    EXPECT_EQ(game.Cells(), (TCells{1, 2, 3, 0, 4, 5, 6, 7, 8}));
}

// A script played from Centre and the full state expected after it. History counts the slides
// still in effect, so undone ones are not in it.
struct TScriptCase {
    const char* Script;
    TCells Board;
    int Moves;
    int Hints;
    std::size_t History;
    bool CanUndo;
    bool CanRedo;
};

class TScripts : public testing::TestWithParam<TScriptCase> {};

TEST_P(TScripts, RestoreExactPositionsAndCounts) {
    const TScriptCase& c = GetParam();
    TGame game(Centre);
    Play(game, c.Script);
    EXPECT_EQ(game.Cells(), c.Board);
    EXPECT_EQ(game.MoveCount(), c.Moves);
    EXPECT_EQ(game.Hints(), c.Hints);
    EXPECT_EQ(game.History().size(), c.History);
    EXPECT_EQ(game.CanUndo(), c.CanUndo);
    EXPECT_EQ(game.CanRedo(), c.CanRedo);
    // The reported empty cell must agree with the board after undo and redo as well as after
    // slides.
    EXPECT_EQ(game.Cells()[static_cast<std::size_t>(game.Blank())], 0);
}

// Surplus commands are harmless: in "p5 p8 u u u u r r r" two undos and one redo find nothing to
// do, and both slides stand. In "p5 h8 u u r r" the hint count stays 1, because redoing a hint's
// slide does not take another hint.
INSTANTIATE_TEST_SUITE_P(
    Game, TScripts,
    testing::Values(TScriptCase{"", Centre, 0, 0, 0, false, false},
                    TScriptCase{"u r", Centre, 0, 0, 0, false, false},
                    TScriptCase{"p5", {1, 2, 3, 4, 5, 0, 6, 7, 8}, 1, 0, 1, true, false},
                    TScriptCase{"p5 u", Centre, 0, 0, 0, false, true},
                    TScriptCase{"p5 u r", {1, 2, 3, 4, 5, 0, 6, 7, 8}, 1, 0, 1, true, false},
                    TScriptCase{"p5 p8 u u", Centre, 0, 0, 0, false, true},
                    TScriptCase{"p5 p8 u u r", {1, 2, 3, 4, 5, 0, 6, 7, 8}, 1, 0, 1, true, true},
                    TScriptCase{
                        "p5 p8 u u u u r r r", {1, 2, 3, 4, 5, 8, 6, 7, 0}, 2, 0, 2, true, false},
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
                    TScriptCase{"p5 p4 p5 p4", Centre, 4, 0, 4, true, false}));

TEST(Game, UndoRetracesEveryPositionOfALongGame) {
    std::mt19937 random(11);
    TGame game(Goal);
    // Entry k of both lists holds the state after k accepted slides, entry 0 being the start.
    std::vector<TCells> seen = {game.Cells()};
    std::vector<int> counts = {0};
    for (int i = 0; i < 500; ++i) {
        const int cell = static_cast<int>(random() % 9);
        const TSlideBy by = random() % 4 == 0 ? TSlideBy::Hint : TSlideBy::Player;
        // Random cells are often not beside the empty one. Only accepted slides are recorded,
        // which keeps the lists in step with the game's history.
        if (game.Slide(cell, by, i)) {
            seen.push_back(game.Cells());
            counts.push_back(game.MoveCount());
        }
    }
    // Runs from the last entry down to 0, checking before each undo. The undo after entry 0
    // already has nothing to take back, and the check below confirms that the refusal is reported.
    for (std::size_t k = seen.size(); k-- > 0;) {
        ASSERT_EQ(game.Cells(), seen[k]);
        ASSERT_EQ(game.MoveCount(), counts[k]);
        game.Undo();
    }
    EXPECT_FALSE(game.Undo());
    for (std::size_t k = 1; k < seen.size(); ++k) {
        ASSERT_TRUE(game.Redo(0));
        ASSERT_EQ(game.Cells(), seen[k]);
        ASSERT_EQ(game.MoveCount(), counts[k]);
    }
    EXPECT_FALSE(game.Redo(0));
}

TEST(Game, HistoryReplayedFromTheStartRebuildsTheBoard) {
    TGame game(Centre);
    // The undone hint leaves the history and the redone slide returns to it, so five slides
    // remain, from cells 5, 8, 7, 6 and 3.
    Play(game, "p5 p8 h7 u p7 p6 u r p3");
    TGame replay(game.Start());
    EXPECT_EQ(game.Replayed(0), game.Start());
    for (std::size_t i = 0; i < game.History().size(); ++i) {
        const TSlide& slide = game.History()[i];
        // Passing on who made the slide matters, since the histories compared below include it.
        ASSERT_TRUE(replay.Slide(slide.From, slide.By, 0));
        EXPECT_EQ(game.Replayed(i + 1), replay.Cells()) << "after slide " << i + 1;
    }
    EXPECT_EQ(replay.Cells(), game.Cells());
    EXPECT_EQ(replay.History(), game.History());
    std::vector<TCells> boards;
    // Counting starts at 1 because ReplayBoards leaves out the start and holds one board for each
    // slide.
    for (std::size_t i = 1; i <= game.History().size(); ++i) {
        boards.push_back(game.Replayed(i));
    }
    EXPECT_EQ(game.ReplayBoards(), boards);
}

TEST(Playback, ShowsEachBoardOnceInOrder) {
    const TCells a = Centre;
    const TCells b = {1, 2, 3, 4, 5, 0, 6, 7, 8};
    TPlayback playback(TPlayback::TKind::Replay, {a, b});
    EXPECT_TRUE(playback.IsReplay());
    EXPECT_EQ(playback.Count(), 2u);
    ASSERT_NE(playback.Step(), nullptr);
    EXPECT_EQ(playback.StepIndex(), 1u);
    // Finished turns true as soon as the last board is handed out, without waiting for a further
    // Step to return null.
    EXPECT_FALSE(playback.Finished());
    const TCells* last = playback.Step();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*last, b);
    EXPECT_TRUE(playback.Finished());
    EXPECT_EQ(playback.Step(), nullptr);
    // A Step past the end returns null and leaves the index at 2, the number of boards shown.
    EXPECT_EQ(playback.StepIndex(), 2u);
    // A default playback holds no boards, so it is finished from the outset.
    EXPECT_TRUE(TPlayback().Finished());
    EXPECT_FALSE(TPlayback().IsReplay());
}

TEST(Game, NewGameClearsUndoRedoHintsAndClock) {
    TGame game(Centre);
    // Leaves something of each kind to clear: two slides to undo, one to redo, a hint taken and a
    // started clock.
    Play(game, "p5 h8 p7 u", 100);
    game.NewGame(Goal);
    EXPECT_EQ(game.Cells(), Goal);
    EXPECT_EQ(game.Start(), Goal);
    EXPECT_EQ(game.Blank(), 8);
    EXPECT_EQ(game.MoveCount(), 0);
    EXPECT_EQ(game.Hints(), 0);
    EXPECT_FALSE(game.CanUndo());
    EXPECT_FALSE(game.CanRedo());
    EXPECT_FALSE(game.Clock().Started());
    EXPECT_FALSE(game.Won());
}

TEST(Game, StepAcceptsOnlyThePositionOneSlideAway) {
    TGame game(Centre);
    // The tile of cell 7 moves up into the empty centre. A playback's slide adds to the hints and
    // not to the player's moves.
    EXPECT_TRUE(game.Step({1, 2, 3, 4, 7, 5, 6, 0, 8}, TSlideBy::Playback, 0));
    EXPECT_EQ(game.Hints(), 1);
    EXPECT_EQ(game.MoveCount(), 0);
    EXPECT_FALSE(game.Step({1, 2, 3, 4, 7, 5, 6, 0, 8}, TSlideBy::Playback, 0)); // the same board
    EXPECT_FALSE(game.Step(Goal, TSlideBy::Playback, 0));                        // two away
    // The empty cell would go from 7 to its neighbour 4, as in a real slide, but tiles 1 and 2 are
    // swapped as well. Comparing the empty cell alone would not be enough.
    EXPECT_FALSE(game.Step({2, 1, 3, 4, 0, 5, 6, 7, 8}, TSlideBy::Playback, 0)); // no slide
    EXPECT_EQ(game.History().size(), 1u);
}

TEST(Game, ClockRunsFromTheFirstSlideAndStopsAtTheWin) {
    TGame game({1, 2, 3, 4, 5, 6, 0, 7, 8});
    // Before the first slide the elapsed time is 0, whatever time is asked about.
    EXPECT_EQ(game.Clock().Elapsed(5000), 0);
    EXPECT_FALSE(game.Clock().Started());
    game.Slide(7, TSlideBy::Player, 1000);
    EXPECT_TRUE(game.Clock().Running());
    // Started at 1000, so at 3500 the clock shows 2500; the win at 4000 fixes it at 3000.
    EXPECT_EQ(game.Clock().Elapsed(3500), 2500);
    EXPECT_FALSE(game.Won());
    game.Slide(8, TSlideBy::Player, 4000);
    EXPECT_TRUE(game.Won());
    EXPECT_FALSE(game.Clock().Running());
    EXPECT_EQ(game.Clock().Elapsed(99000), 3000);
    // Moving on after the win neither restarts the clock nor wins again.
    game.Slide(5, TSlideBy::Player, 5000);
    game.Slide(8, TSlideBy::Player, 6000);
    EXPECT_EQ(game.Clock().Elapsed(99000), 3000);
    EXPECT_EQ(game.MoveCount(), 4);
}

TEST(Game, ReportsItsWinOnceFromTheSlideThatMadeIt) {
    struct TCase {
        const char* Script; // from two slides away: cells 7 then 8 win
        bool ByPlayer;
        bool Unaided;
        bool FewestShown;
    };
    // An undo costs the win its unaided mark, as does a hint or having been shown the fewest
    // moves. Who finished the game is judged by the last slide alone.
    const TCase cases[] = {
        {"p7 p8", true, true, false},
        {"p7 h8", false, false, false}, // a hint's slide finished it
        {"h7 p8", true, false, false},  // the player finished a game a hint helped
        {"p7 u p7 p8", true, false, false},
        {"p7 p8", true, false, true},
    };
    for (const TCase& c : cases) {
        TGame game({1, 2, 3, 4, 5, 6, 0, 7, 8}, 2);
        game.SetOptimum(2);
        if (c.FewestShown) {
            game.ShowedFewest();
        }
        const std::string script = c.Script;
        // The last two characters are the winning command, so "p7 p8" is played as "p7 " at 1000
        // and "p8" at 4000. The gap gives the 3000 expected as the win's time.
        Play(game, script.substr(0, script.size() - 2), 1000);
        EXPECT_FALSE(game.JustWon()) << c.Script;
        Play(game, script.substr(script.size() - 2), 4000);
        ASSERT_TRUE(game.JustWon()) << c.Script;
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
            // The four commands run on the same game. The redo and the final p8 each bring the
            // goal back, and neither may report a second win.
            Play(game, later, 5000);
            EXPECT_FALSE(game.JustWon()) << c.Script << " then " << later;
        }
        EXPECT_TRUE(game.Won());
    }
}

TEST(Game, NewGameTakesItsLevelAndForgetsTheOldOptimumAndHelp) {
    TGame game(Centre);
    EXPECT_FALSE(game.Timed());
    game.SetOptimum(14);
    game.ShowedFewest();
    // The undo also ends the unaided state, so the new game has two causes of help to forget.
    Play(game, "p5 u");
    game.NewGame(Goal, 3);
    EXPECT_EQ(game.Level(), 3);
    EXPECT_TRUE(game.Timed());
    EXPECT_FALSE(game.Optimum());
    EXPECT_TRUE(game.Unaided());
    EXPECT_FALSE(game.JustWon());
    // Finished by the player and unaided, yet the shuffle level alone keeps this win from
    // counting.
    EXPECT_FALSE((TWin{ShuffleLevel, 1, 1, 0, true, true}.Counts()));
}

TEST(Game, UndoingToTheGoalIsNoWin) {
    TGame game(Goal);
    game.Slide(7, TSlideBy::Player, 10);
    // The goal is reached here by taking a slide back, so the game is not won and the clock
    // started at 10 keeps running.
    game.Undo();
    EXPECT_TRUE(game.IsGoal());
    EXPECT_FALSE(game.Won());
    EXPECT_TRUE(game.Clock().Running());
}

TEST(Game, ShuffleMakesAnOddWalkOfLegalMovesLikeTheStartUp) {
    std::mt19937 random(1);
    const TCells first = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < 20; ++i) {
        const TCells board = NewBoard(ShuffleLevel, first, random);
        const int blank = TMove(board).FindBlank();
        // Each slide changes the empty cell's index by 1 or 3, flipping its parity. It starts at
        // 8, so an odd index shows that an odd number of slides was made.
        EXPECT_EQ(blank % 2, 1) << testing::PrintToString(board);
        // Legal slides cannot turn a solvable board into an unsolvable one, so the table must know
        // a distance for every result.
        EXPECT_NE(TDistanceTable::Get().Distance(board), TDistanceTable::Unsolvable);
    }
    // The same seed gives the same walk.
    std::mt19937 a(42);
    // A second generator is needed because a shuffle advances the one it draws from.
    std::mt19937 b(42);
    EXPECT_EQ(Shuffle(first, a), Shuffle(first, b));
}

} // namespace
