// Solving and playback from the main window, with real solver threads and the progress window.
#include <QDeadlineTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <new>
#include <string>
#include <thread>

#include "boardfixture.h"
#include "captionlabel.h"
#include "gamesettings.h"
#include "progress.h"
#include "solver.h"
#include "synchook.h"
#include "thread.h"
#include "wakecounter.h"

namespace {

// The boards list their cells row by row, with 0 for the empty cell. FiveSteps has its gap at cell
// 3, and 4, 1, 2, 5 and 8 slide home in that order, one step each.
const TCells Goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};
const TCells OneStep = {1, 2, 3, 4, 5, 6, 7, 0, 8};
const TCells FiveSteps = {4, 1, 3, 0, 2, 6, 7, 5, 8};
// A search this long is still under way when a test breaks it, closes the window or starts another
// solve. Its solution has 30 steps, which BreakFromTheProgressWindow checks.
const TCells Slow = {8, 7, 6, 5, 4,
                     3, 2, 1, 0}; // 17,848 expansions, each waiting on a progress call
// Goal with 7 and 8 swapped. A single swap with the empty cell at home is an odd permutation,
// which no run of slides can undo.
const TCells Unsolvable = {1, 2, 3, 4, 5, 6, 8, 7, 0};

// Drives the main window by its menu actions while a real solver thread searches. The thread's
// progress calls and its end are served on the test's own thread, so a test decides how far a
// solve gets: WaitForSolver runs the event loop to the end, LetSolverRun serves a counted number
// of calls, and with neither the solver is held at its next call. Tick then plays the solution
// without waiting for the timer.
class TSolveTest : public TBoardTest {
public:
    void SetUp() override {
        // Each test starts from the settings of a first start: Show Progress is remembered.
        GameSettings().clear();
        TBoardTest::SetUp();
        // The main window is the parent and deletes this one, so the fixture keeps a plain pointer
        // that must not be used after Form.reset().
        Progress = new TForm2(Form.get());
        Form->SetProgressForm(Progress);
        Timer = Form->findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_NE(Timer, nullptr);
    }

    void Trigger(const char* Name) { Action(*Form, Name)->trigger(); }

    // Runs the event loop until the current solver's thread has ended.
    void WaitForSolver() {
        QDeadlineTimer deadline(30000);
        // The event loop has to turn here: the solver waits for this thread at its progress calls,
        // so a plain wait for its end would block both. The deadline turns a solver that hangs, or
        // a missing one, into a failure after 30 seconds.
        while (!(CurrentSolver() && CurrentSolver()->Finished()) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // the call still run.
        ASSERT_TRUE(CurrentSolver() && CurrentSolver()->Finished());
    }

    // Lets the solver make a few expansions: each one waits for one progress call here.
    void LetSolverRun(int Calls) {
        QDeadlineTimer deadline(30000);
        // CheckSynchronize returns true when it has served a call, and just those are counted. The
        // event loop does not run, so no timer fires meanwhile, and on return the search cannot
        // get past its next progress call. That is why tests may rely on a Slow solve being
        // unfinished afterwards.
        for (int done = 0; done < Calls && !deadline.hasExpired();) {
            if (TThread::CheckSynchronize()) {
                ++done;
            } else {
                std::this_thread::yield();
            }
        }
        ASSERT_FALSE(Progress->Label5->text().isEmpty()) << "the search has begun";
    }

    // Returns whether all four items are enabled, and checks on the way that the board panel
    // agrees. One grey item beside a live panel fails the test, whatever the caller expected.
    bool ControlsEnabled() {
        const bool panel = Form->findChild<QFrame*>(QStringLiteral("Panel4"))->isEnabled();
        const bool items =
            Action(*Form, "NNewGame")->isEnabled() && Action(*Form, "NSolve")->isEnabled() &&
            Action(*Form, "NextMove")->isEnabled() && Action(*Form, "Progress1")->isEnabled();
        EXPECT_EQ(panel, items) << "the board panel and the four items go together";
        return items;
    }

    // Calls the timer's handler directly, so a playback step takes no 1.5 seconds. The timer
    // itself is neither started nor stopped by this; what the handler does to it can be checked
    // afterwards.
    void Tick() { Form->Timer1Timer(Form.get()); }

    // One button with two roles: it reads 取消 and breaks the solve while a search is shown, then
    // reads 关闭 and just hides the window.
    QPushButton* ProgressButton() const {
        return Progress->findChild<QPushButton*>(QStringLiteral("Button1"));
    }

    void PressEscape() { Press(Qt::Key_Escape); }

    TForm2* Progress = nullptr;
    QTimer* Timer = nullptr;
};

TEST_F(TSolveTest, SolveShowsProgressThenPlaysEveryStep) {
    SetBoard(FiveSteps);
    Trigger("NSolve");
    EXPECT_EQ(Status(), QStringLiteral("Please wait..."));
    EXPECT_FALSE(ControlsEnabled());
    EXPECT_TRUE(Action(*Form, "NAbout")->isEnabled());
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Board().Cells, FiveSteps) << "a disabled item's shortcut does nothing";
    EXPECT_TRUE(Progress->isVisible());
    EXPECT_EQ(ProgressButton()->text(), QStringLiteral("取消"));

    WaitForSolver();
    EXPECT_EQ(Status(), QString());
    EXPECT_TRUE(Timer->isActive());
    EXPECT_EQ(Timer->interval(), 1500);
    // A playback that follows straight on from its solve keeps the controls off until the last
    // step. One started from a solution already at hand leaves them on, as
    // NextMoveStepsThroughThenSolvePlaysTheRest shows.
    EXPECT_FALSE(ControlsEnabled());
    EXPECT_EQ(Progress->Label5->text(), QStringLiteral("5"));
    EXPECT_EQ(Progress->Label3->text(), QStringLiteral("7"));
    EXPECT_EQ(ProgressButton()->text(), QStringLiteral("关闭"));
    EXPECT_TRUE(Progress->isVisible());
    EXPECT_FALSE(Progress->OnBreak);

    const std::vector<TCells> steps = {{0, 1, 3, 4, 2, 6, 7, 5, 8},
                                       {1, 0, 3, 4, 2, 6, 7, 5, 8},
                                       {1, 2, 3, 4, 0, 6, 7, 5, 8},
                                       {1, 2, 3, 4, 5, 6, 7, 0, 8},
                                       Goal};
    // The first tick slides 4 down, moves the gap from cell 3 to cell 0 and shows 1/5. Eight tiles
    // stay visible throughout, since just the gap's tile is hidden.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Tick();
        EXPECT_EQ(Board().Cells, steps[i]);
        EXPECT_EQ(Status(), QStringLiteral("%1/5").arg(i + 1));
        EXPECT_EQ(VisibleTiles(*Form), 8);
    }
    // The fifth tick both shows the last step and stops the timer; no sixth is needed.
    EXPECT_FALSE(Timer->isActive());
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_TRUE(SolutionReady());
}

TEST_F(TSolveTest, WithoutProgressTheWindowStaysHiddenAndItsCountersUntouched) {
    // The item is a toggle that is on at a first start, so one trigger switches progress off. This
    // relies on SetUp having cleared the settings.
    Action(*Form, "Progress1")->trigger();
    const QString before = Progress->Label5->text();
    SetBoard(FiveSteps);
    Trigger("NSolve");
    EXPECT_FALSE(Progress->isVisible());
    WaitForSolver();
    EXPECT_EQ(Progress->Label5->text(), before);
    EXPECT_TRUE(Timer->isActive());
}

// Left on screen by an earlier solve, the window does not show a solve run without progress:
// its button only hides it.
TEST_F(TSolveTest, ALeftoverProgressWindowDoesNotBreakASolveItDoesNotShow) {
    SetBoard(OneStep);
    Trigger("NextMove");
    WaitForSolver();
    ASSERT_TRUE(Progress->isVisible());
    Action(*Form, "Progress1")->trigger();
    ASSERT_FALSE(Action(*Form, "Progress1")->isChecked());

    SetBoard(FiveSteps);
    Trigger("NSolve");
    // The search may be over, but its end waits for this thread: the click comes first.
    QTest::mouseClick(ProgressButton(), Qt::LeftButton);
    EXPECT_FALSE(Progress->isVisible());
    EXPECT_EQ(Status(), QStringLiteral("Please wait..."));
    WaitForSolver();
    EXPECT_EQ(CurrentSolver()->Status, 0);
    EXPECT_TRUE(SolutionReady());
    EXPECT_TRUE(Timer->isActive());
}

// A progress counter that runs out of memory on its first write: the search dies with it.
class TFailingCounter : public TCaptionLabel {
public:
    // The exception ends the search and is kept by the solver, where the test finds it as
    // FatalException.
    void SetCaption(const std::string& /*Text*/) override { throw std::bad_alloc(); }
};

TEST_F(TSolveTest, ASolveThatFailsSaysSoAndLeavesTheBoard) {
    TFailingCounter failing;
    // Just the pointer is swapped. The real label remains a child of the progress window, which is
    // how it is found again by name below, and it must be put back before the local counter goes
    // out of scope.
    Progress->Label5 = &failing;
    SetBoard(FiveSteps);
    Trigger("NSolve");
    WaitForSolver();
    ASSERT_TRUE(CurrentSolver()->FatalException());
    EXPECT_EQ(Status(), QStringLiteral("Solve failed."));
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(Board().Cells, FiveSteps);
    EXPECT_FALSE(SolutionReady());
    EXPECT_FALSE(Timer->isActive());
    EXPECT_FALSE(Progress->OnBreak);

    // The next try starts afresh.
    Progress->Label5 = Progress->findChild<TCaptionLabel*>(QStringLiteral("Label5"));
    Trigger("NextMove");
    WaitForSolver();
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
}

TEST_F(TSolveTest, NextMoveStepsThroughThenSolvePlaysTheRest) {
    SetBoard(FiveSteps);
    Trigger("NextMove");
    WaitForSolver();
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_FALSE(Timer->isActive());
    Trigger("NextMove");
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    Trigger("NSolve");
    EXPECT_TRUE(Timer->isActive());
    EXPECT_TRUE(ControlsEnabled()) << "a playback of a solution at hand leaves the controls on";
    // Shorter than the 1500 ms interval, so no step is played meanwhile. A timer left alone has
    // about 1440 ms to go after this, while one restarted by the second Solve would show nearly
    // 1500 and fail the limit of 1450.
    QTest::qWait(60);
    Trigger("NSolve");
    EXPECT_LE(Timer->remainingTime(), 1450) << "a running playback keeps its rhythm";
    for (int step = 3; step <= 5; ++step) {
        Tick();
        EXPECT_EQ(Status(), QStringLiteral("%1/5").arg(step));
    }
    EXPECT_FALSE(Timer->isActive());
    EXPECT_TRUE(Board().IsGoal());

    // All steps shown: nothing visible changes, and Solve's timer switches itself off.
    Trigger("NextMove");
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    Trigger("NSolve");
    // With no step left the timer still starts, and its first tick finds nothing to play and stops
    // it.
    EXPECT_TRUE(Timer->isActive());
    Tick();
    EXPECT_FALSE(Timer->isActive());
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    EXPECT_TRUE(ControlsEnabled());
}

// One row of the table: a board, the command given for it and what must hold once the solve has
// ended. TimerRuns also stands for the controls, which are off exactly when a playback has
// started.
struct TShortCase {
    const char* Name;
    TCells Board;
    const char* Command;
    QString Status; // right after the solve has ended
    bool TimerRuns;
};

TEST_F(TSolveTest, ShortSolutionsAndUnsolvableBoards) {
    const TShortCase cases[] = {
        {"one step by Next Move", OneStep, "NextMove", QStringLiteral("1/1"), false},
        {"already solved, Solve", Goal, "NSolve", QString(), true},
        {"unsolvable, Solve", Unsolvable, "NSolve", QStringLiteral("Cannot solve position."),
         false},
        {"unsolvable, Next Move", Unsolvable, "NextMove", QStringLiteral("Cannot solve position."),
         false},
    };
    for (const TShortCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetBoard(c.Board);
        Trigger(c.Command);
        WaitForSolver();
        EXPECT_EQ(Status(), c.Status);
        EXPECT_EQ(Timer->isActive(), c.TimerRuns);
        EXPECT_EQ(ControlsEnabled(), !c.TimerRuns);
        if (c.TimerRuns) {
            // Solving a solved board gives a solution of one entry, the goal itself, so a single
            // tick shows 1/1 and ends the playback.
            Tick();
            EXPECT_EQ(Status(), QStringLiteral("1/1"));
            EXPECT_FALSE(Timer->isActive());
        }
        // Next Move has already played the one step and the solved board stays as it is, so every
        // row but the unsolvable ones ends at the goal.
        EXPECT_EQ(Board().IsGoal(), c.Board != Unsolvable);
        EXPECT_EQ(SolutionReady(), c.Board != Unsolvable);
    }
}

TEST_F(TSolveTest, BreakFromTheProgressWindow) {
    // Broken while searching, and broken before its thread even began the search.
    for (const int calls : {20, 0}) {
        SCOPED_TRACE(testing::Message() << calls << " progress calls before the break");
        SetBoard(Slow);
        Trigger("NSolve");
        // With 0 calls the helper is left out altogether, because its closing check demands a
        // search that has begun.
        if (calls > 0) {
            LetSolverRun(calls);
        }
        ASSERT_FALSE(CurrentSolver()->Finished());
        QTest::mouseClick(ProgressButton(), Qt::LeftButton);
        EXPECT_FALSE(Progress->isVisible());
        EXPECT_EQ(Status(), QStringLiteral("Break requested."));
        EXPECT_TRUE(ControlsEnabled());
        EXPECT_FALSE(SolutionReady());

        // The click is just a request and the window is usable at once; the thread ends later.
        // Status 2 then marks a broken search, where 0 marks a solution found, and the late ending
        // must not change the text.
        WaitForSolver();
        EXPECT_EQ(CurrentSolver()->Status, 2);
        EXPECT_EQ(Status(), QStringLiteral("Break requested."));
        EXPECT_FALSE(Timer->isActive());
    }

    Trigger("NSolve");
    // A fresh solver (it may reuse the old one's address): running, not asked to stop.
    EXPECT_FALSE(CurrentSolver()->Finished());
    EXPECT_FALSE(CurrentSolver()->Terminated());
    EXPECT_EQ(Status(), QStringLiteral("Please wait..."));
    EXPECT_TRUE(Progress->isVisible());
    WaitForSolver();
    EXPECT_EQ(CurrentSolver()->Status, 0);
    EXPECT_EQ(CurrentSolver()->Solution.size(), 30u);
}

// Escape stops the timer but keeps the solution and the place in it, so Next Move goes on from 2/5
// to 3/5 and Solve carries on from there.
TEST_F(TSolveTest, EscapeStopsPlaybackWhichSolveResumes) {
    SetBoard(FiveSteps);
    Trigger("NSolve");
    WaitForSolver();
    Tick();
    Tick();
    PressEscape();
    EXPECT_FALSE(Timer->isActive());
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    Trigger("NextMove");
    EXPECT_EQ(Status(), QStringLiteral("3/5"));
    Trigger("NSolve");
    EXPECT_TRUE(Timer->isActive());
    Tick();
    EXPECT_EQ(Status(), QStringLiteral("4/5"));
}

// Unlike the progress window's button, Escape during a search gives back the controls without
// stopping the solver. The board has not changed, so the solution still fits it and is played.
TEST_F(TSolveTest, EscapeDuringASolveReenablesButTheResultStillCounts) {
    SetBoard(FiveSteps);
    Trigger("NSolve");
    PressEscape();
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(Status(), QStringLiteral("Please wait..."));
    WaitForSolver();
    EXPECT_TRUE(SolutionReady());
    EXPECT_TRUE(Timer->isActive());
}

// A way to change the board under a running solve. Change is given the fixture, so that a row can
// click and press keys in the test that runs it.
struct TChangeCase {
    const char* Name;
    std::function<void(TSolveTest&)> Change;
    QString Status; // the board's own text afterwards
};

// Clicking cell 0 slides the 4 into the gap below it. New Game needs Escape first, because its
// shortcut is dead while the controls are off.
TEST_F(TSolveTest, ASolveForABoardThatHasChangedSinceIsDropped) {
    const TChangeCase cases[] = {
        {"a tile moved", [](TSolveTest& T) { T.Click(0); }, QStringLiteral("Move: 1")},
        {"Esc, then New Game",
         [](TSolveTest& T) {
             T.PressEscape();
             T.Press(Qt::Key_N, Qt::ControlModifier);
         },
         QStringLiteral("Move: 0")},
    };
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetBoard(FiveSteps);
        Trigger("NSolve");
        c.Change(*this);
        const TCells changed = Board().Cells;
        ASSERT_NE(changed, FiveSteps);
        WaitForSolver();
        // The search itself succeeds; it is the result that is dropped, since its steps start from
        // a board no longer on show.
        EXPECT_EQ(CurrentSolver()->Status, 0);
        EXPECT_FALSE(SolutionReady());
        EXPECT_FALSE(Timer->isActive());
        EXPECT_TRUE(ControlsEnabled());
        EXPECT_EQ(Board().Cells, changed);
        EXPECT_EQ(Status(), c.Status);
        Trigger("NextMove");
        EXPECT_EQ(Status(), QStringLiteral("Please wait...")) << "a new solve, for this board";
        WaitForSolver();
        // New Game deals a board not known beforehand, so the number of steps is taken from the
        // solver.
        EXPECT_EQ(Status(), QStringLiteral("1/%1").arg(CurrentSolver()->Solution.size()));
    }
}

TEST_F(TSolveTest, AMoveOrANewGameEndsAPlayback) {
    // Played after a solve (controls off), and played from a solution at hand (controls on).
    SetBoard(FiveSteps);
    Trigger("NSolve");
    WaitForSolver();
    Tick();
    ASSERT_TRUE(Timer->isActive());
    ASSERT_FALSE(ControlsEnabled());
    // The tick has moved the gap from cell 3 to cell 0, so this clicks cell 1, whose tile can
    // slide. The count then reads 1: the step played by the playback is not one of the player's
    // moves.
    Click(Blank() == 0 ? 1 : 0);
    EXPECT_FALSE(Timer->isActive());
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(Status(), QStringLiteral("Move: 1"));
    EXPECT_FALSE(SolutionReady());

    SetBoard(FiveSteps);
    Trigger("NextMove");
    WaitForSolver();
    Trigger("NSolve");
    ASSERT_TRUE(Timer->isActive());
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(Timer->isActive());
    EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
    EXPECT_FALSE(SolutionReady());
}

TEST_F(TSolveTest, ABreakAfterTheSearchEndedBeforeItsHandlerRanIsABreak) {
    SetBoard(FiveSteps);
    {
        TWakeCounter held; // nothing is served but what this test serves
        Trigger("NSolve");
        // Serve the progress calls until the search has written its result; its termination
        // then waits here.
        QDeadlineTimer deadline(30000);
        // Progress calls must be served here or the search would never reach its result. The loop
        // stops as soon as Status becomes 0, which leaves the ending unserved, and the assertion
        // on the status text confirms that.
        while (CurrentSolver()->Status != 0 && !deadline.hasExpired()) {
            if (!TThread::CheckSynchronize()) {
                std::this_thread::yield();
            }
        }
        ASSERT_EQ(CurrentSolver()->Status, 0);
        ASSERT_EQ(Status(), QStringLiteral("Please wait...")) << "the handler has run already";
        ProgressButton()->click();
    }
    EXPECT_EQ(Status(), QStringLiteral("Break requested."));
    InstallSynchronizeHook();
    // The search has written its result but may not have queued its handler yet.
    QDeadlineTimer handler(30000);
    bool served = false;
    // Polls because the ending may not be queued yet. Once served, it must find the break and
    // leave the solution, the timer and the text alone.
    while (!(served = TThread::CheckSynchronize()) && !handler.hasExpired()) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(served) << "the handler never came";
    EXPECT_EQ(Status(), QStringLiteral("Break requested."));
    EXPECT_FALSE(SolutionReady());
    EXPECT_FALSE(Timer->isActive());
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(Board().Cells, FiveSteps);
}

// Progress is switched off so that the search queues no progress calls. The first call to be
// queued is then the solver's ending, which is what waiting for a count of 1 depends on.
TEST_F(TSolveTest, PlaybackTickAfterTheSearchBeforeItsHandlerSeesNoSolution) {
    Action(*Form, "Progress1")->trigger();
    SetBoard(FiveSteps);
    {
        TWakeCounter held;
        Trigger("NSolve");
        held.WaitUntilQueued(1); // the search is over, its list is full, its handler waits
        // The solver already holds its solution, but the window has not accepted it, so a tick at
        // this moment must play nothing.
        Tick();
    }
    EXPECT_EQ(Board().Cells, FiveSteps);
    EXPECT_FALSE(Timer->isActive());
    EXPECT_EQ(Status(), QStringLiteral("Please wait..."));
    InstallSynchronizeHook();
    // One call is enough here, without a loop, because the ending is known to be queued.
    EXPECT_TRUE(TThread::CheckSynchronize());
    EXPECT_TRUE(Timer->isActive()) << "the handler still starts the playback";
    Tick();
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
}

TEST_F(TSolveTest, ASolveWhileTheProgressWindowStillShowsRestartsItsClock) {
    SetBoard(FiveSteps);
    Trigger("NSolve");
    WaitForSolver();
    ASSERT_TRUE(Progress->isVisible());
    ASSERT_EQ(ProgressButton()->text(), QStringLiteral("关闭"));
    const QTimer* clock = Progress->findChild<QTimer*>(QStringLiteral("Timer1"));
    QLabel* time = Progress->findChild<QLabel*>(QStringLiteral("LabelTime"));
    ASSERT_FALSE(clock->isActive());
    // Set by hand so that the reset shows without waiting: a solve shorter than a second would
    // leave 0:00:00 there anyway.
    time->setText(QStringLiteral("0:00:09"));

    // The slow board keeps the search running while the clock is checked and the button still
    // means a break.
    SetBoard(Slow);
    Trigger("NSolve");
    EXPECT_EQ(ProgressButton()->text(), QStringLiteral("取消"));
    EXPECT_TRUE(clock->isActive());
    EXPECT_EQ(time->text(), QStringLiteral("0:00:00"));
    QTest::mouseClick(ProgressButton(), Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("Break requested."));
    WaitForSolver();
    EXPECT_EQ(CurrentSolver()->Status, 2);
}

TEST_F(TSolveTest, ShortcutsPressedOnTheWindow) {
    SetBoard(FiveSteps);
    Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("Please wait..."));
    WaitForSolver();
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Timer->isActive());

    SetBoard(FiveSteps);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("Please wait..."));
    // Had this press counted, a step would show as 1/5; the text stays as it was, and the solve
    // ends in a playback, as Solve asked.
    Press(Qt::Key_M, Qt::ControlModifier);
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("Please wait...")) << "disabled while the solve runs";
    WaitForSolver();
    EXPECT_TRUE(Timer->isActive());
}

TEST_F(TSolveTest, NewGameAfterASolveLeavesNoSolutionAtHand) {
    SetBoard(FiveSteps);
    Trigger("NextMove");
    WaitForSolver();
    ASSERT_TRUE(SolutionReady());
    Trigger("NNewGame");
    EXPECT_FALSE(SolutionReady());
    const TCells board = Board().Cells;
    Trigger("NextMove");
    EXPECT_EQ(Status(), QStringLiteral("Please wait..."));
    EXPECT_EQ(Board().Cells, board);
    WaitForSolver();
    EXPECT_EQ(Status(), QStringLiteral("1/%1").arg(CurrentSolver()->Solution.size()));
}

TEST_F(TSolveTest, NewSolveWhileTheOldThreadRunsDiscardsTheOldResult) {
    SetBoard(Slow);
    Trigger("NSolve");
    LetSolverRun(5);
    PressEscape(); // controls on again while the solve goes on
    // Read just before the next solve starts. After that the old solver may be gone and its
    // address used again, so the checks below ask CurrentSolver instead.
    const TSolver* old = CurrentSolver();
    ASSERT_FALSE(old->Finished());
    // Slow has its gap at cell 8, so this slides the 1 from cell 7. The board now differs from the
    // one being solved, and Solve must start a new search rather than wait for the old one.
    Click(Blank() == 7 ? 8 : 7);
    Trigger("NSolve");
    EXPECT_FALSE(CurrentSolver()->Finished());
    EXPECT_FALSE(CurrentSolver()->Terminated());
    EXPECT_EQ(Status(), QStringLiteral("Please wait..."));
    EXPECT_FALSE(Timer->isActive()) << "the old solver's handler must not have seen a solution";
    EXPECT_FALSE(ControlsEnabled());
    WaitForSolver();
    EXPECT_EQ(CurrentSolver()->Status, 0);
}

TEST_F(TSolveTest, ClosingDuringASolveEndsItsThread) {
    SetBoard(Slow);
    Trigger("NSolve");
    LetSolverRun(10);
    ASSERT_NE(CurrentSolver(), nullptr);
    ASSERT_FALSE(CurrentSolver()->Finished());
    // The solver has served 10 calls of thousands and may be waiting on this very thread for the
    // next. Closing has to end it all the same, and by the time close() returns there is no
    // current solver.
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(CurrentSolver(), nullptr);
    EXPECT_FALSE(Progress->isVisible());
    Form.reset(); // the progress window goes with it
}

TEST_F(TSolveTest, ClosingDuringPlaybackStopsTheTimer) {
    SetBoard(FiveSteps);
    Trigger("NSolve");
    WaitForSolver();
    Tick();
    EXPECT_TRUE(Form->close());
    // The timer belongs to the window, so it is read before the window is destroyed.
    EXPECT_FALSE(Timer->isActive());
    Form.reset();
}

TEST_F(TSolveTest, DestroyingTheWindowDuringASolveIsOrderly) {
    SetBoard(Slow);
    Trigger("NSolve");
    LetSolverRun(3);
    // A QPointer becomes null when its object is deleted, which the fixture's plain pointer could
    // not show.
    const QPointer<TForm2> progress(Progress);
    Form.reset(); // ends the solver's thread first: its last calls write into both windows
    EXPECT_TRUE(progress.isNull());
}

} // namespace
