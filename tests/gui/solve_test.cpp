// Solving and playback from the main window, with real solver threads and the progress window.
#include <QDeadlineTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <thread>

#include "boardfixture.h"
#include "progress.h"
#include "solver.h"
#include "thread.h"

namespace {

const TCells Goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};
const TCells OneStep = {1, 2, 3, 4, 5, 6, 7, 0, 8};
const TCells FiveSteps = {4, 1, 3, 0, 2, 6, 7, 5, 8};
const TCells Slow = {8, 7, 6, 5, 4,
                     3, 2, 1, 0}; // 17,848 expansions, each waiting on a progress call
const TCells Unsolvable = {1, 2, 3, 4, 5, 6, 8, 7, 0};

class TSolveTest : public TBoardTest {
protected:
    void SetUp() override {
        TBoardTest::SetUp();
        Progress = new TForm2(Form.get());
        Form->SetProgressForm(Progress);
        Timer = Form->findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_NE(Timer, nullptr);
    }

    void Trigger(const char* Name) { Action(*Form, Name)->trigger(); }

    // Runs the event loop until the current solver's thread has ended.
    void WaitForSolver() {
        QDeadlineTimer deadline(30000);
        while (!(Form->CurrentSolver() && Form->CurrentSolver()->Finished()) &&
               !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ASSERT_TRUE(Form->CurrentSolver() && Form->CurrentSolver()->Finished());
    }

    // Lets the solver make a few expansions: each one waits for one progress call here.
    void LetSolverRun(int Calls) {
        QDeadlineTimer deadline(30000);
        for (int done = 0; done < Calls && !deadline.hasExpired();) {
            if (TThread::CheckSynchronize()) {
                ++done;
            } else {
                std::this_thread::yield();
            }
        }
        ASSERT_FALSE(Progress->ui.Label5->text().isEmpty()) << "the search has begun";
    }

    bool ControlsEnabled() {
        const bool panel = Form->findChild<QFrame*>(QStringLiteral("Panel4"))->isEnabled();
        const bool items =
            Action(*Form, "NNewGame")->isEnabled() && Action(*Form, "NSolve")->isEnabled() &&
            Action(*Form, "NextMove")->isEnabled() && Action(*Form, "Progress1")->isEnabled();
        EXPECT_EQ(panel, items) << "the board panel and the four items go together";
        return items;
    }

    void Tick() { Form->Timer1Timer(Form.get()); }

    void PressEscape() { QTest::keyClick(Tile(*Form, (Form->Blank() + 1) % 9), Qt::Key_Escape); }

    TForm2* Progress = nullptr;
    QTimer* Timer = nullptr;
};

TEST_F(TSolveTest, SolveShowsProgressThenPlaysEveryStep) {
    Form->SetBoard(FiveSteps);
    Trigger("NSolve");
    EXPECT_EQ(Form->StatusText(), QStringLiteral("Please wait..."));
    EXPECT_FALSE(ControlsEnabled());
    EXPECT_TRUE(Action(*Form, "NAbout")->isEnabled());
    QTest::keyClick(Form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Form->BoardPosition().Cells, FiveSteps) << "a disabled item's shortcut does nothing";
    EXPECT_TRUE(Progress->isVisible());
    EXPECT_EQ(Progress->ui.Button1->text(), QStringLiteral("取消"));

    WaitForSolver();
    EXPECT_EQ(Form->StatusText(), QString());
    EXPECT_TRUE(Timer->isActive());
    EXPECT_EQ(Timer->interval(), 1500);
    EXPECT_FALSE(ControlsEnabled());
    EXPECT_EQ(Progress->ui.Label5->text(), QStringLiteral("5"));
    EXPECT_EQ(Progress->ui.Label3->text(), QStringLiteral("7"));
    EXPECT_EQ(Progress->ui.Button1->text(), QStringLiteral("关闭"));
    EXPECT_TRUE(Progress->isVisible());
    EXPECT_FALSE(Progress->OnBreak);

    const std::vector<TCells> steps = {{0, 1, 3, 4, 2, 6, 7, 5, 8},
                                       {1, 0, 3, 4, 2, 6, 7, 5, 8},
                                       {1, 2, 3, 4, 0, 6, 7, 5, 8},
                                       {1, 2, 3, 4, 5, 6, 7, 0, 8},
                                       Goal};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Tick();
        EXPECT_EQ(Form->BoardPosition().Cells, steps[i]);
        EXPECT_EQ(Form->StatusText(), QStringLiteral("%1/5").arg(i + 1));
        EXPECT_EQ(VisibleTiles(*Form), 8);
    }
    EXPECT_FALSE(Timer->isActive());
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_TRUE(Form->IsSolutionReady());
}

TEST_F(TSolveTest, WithoutProgressTheWindowStaysHiddenButBreakIsInstalled) {
    Action(*Form, "Progress1")->trigger();
    const QString before = Progress->ui.Label5->text();
    Form->SetBoard(FiveSteps);
    Trigger("NSolve");
    EXPECT_FALSE(Progress->isVisible());
    EXPECT_TRUE(Progress->OnBreak);
    WaitForSolver();
    EXPECT_EQ(Progress->ui.Label5->text(), before);
    EXPECT_TRUE(Timer->isActive());
}

TEST_F(TSolveTest, NextMoveStepsThroughThenSolvePlaysTheRest) {
    Form->SetBoard(FiveSteps);
    Trigger("NextMove");
    WaitForSolver();
    EXPECT_EQ(Form->StatusText(), QStringLiteral("1/5"));
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_FALSE(Timer->isActive());
    Trigger("NextMove");
    EXPECT_EQ(Form->StatusText(), QStringLiteral("2/5"));
    Trigger("NSolve");
    EXPECT_TRUE(Timer->isActive());
    EXPECT_TRUE(ControlsEnabled()) << "a playback of a solution at hand leaves the controls on";
    QTest::qWait(60);
    Trigger("NSolve");
    EXPECT_LE(Timer->remainingTime(), 1450) << "a running playback keeps its rhythm";
    for (int step = 3; step <= 5; ++step) {
        Tick();
        EXPECT_EQ(Form->StatusText(), QStringLiteral("%1/5").arg(step));
    }
    EXPECT_FALSE(Timer->isActive());
    EXPECT_TRUE(Form->BoardPosition().IsGoal());

    // All steps shown: nothing visible changes, and Solve's timer switches itself off.
    Trigger("NextMove");
    EXPECT_EQ(Form->StatusText(), QStringLiteral("5/5"));
    Trigger("NSolve");
    EXPECT_TRUE(Timer->isActive());
    Tick();
    EXPECT_FALSE(Timer->isActive());
    EXPECT_EQ(Form->StatusText(), QStringLiteral("5/5"));
    EXPECT_TRUE(ControlsEnabled());
}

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
        Form->SetBoard(c.Board);
        Trigger(c.Command);
        WaitForSolver();
        EXPECT_EQ(Form->StatusText(), c.Status);
        EXPECT_EQ(Timer->isActive(), c.TimerRuns);
        EXPECT_EQ(ControlsEnabled(), !c.TimerRuns);
        if (c.TimerRuns) {
            Tick();
            EXPECT_EQ(Form->StatusText(), QStringLiteral("1/1"));
            EXPECT_FALSE(Timer->isActive());
        }
        EXPECT_EQ(Form->BoardPosition().IsGoal(), c.Board != Unsolvable);
        EXPECT_EQ(Form->IsSolutionReady(), c.Board != Unsolvable);
    }
}

TEST_F(TSolveTest, BreakFromTheProgressWindow) {
    // Broken while searching, and broken before its thread even began the search.
    for (const int calls : {20, 0}) {
        SCOPED_TRACE(testing::Message() << calls << " progress calls before the break");
        Form->SetBoard(Slow);
        Trigger("NSolve");
        if (calls > 0) {
            LetSolverRun(calls);
        }
        ASSERT_FALSE(Form->CurrentSolver()->Finished());
        QTest::mouseClick(Progress->ui.Button1, Qt::LeftButton);
        EXPECT_FALSE(Progress->isVisible());
        EXPECT_EQ(Form->StatusText(), QStringLiteral("Break requested."));
        EXPECT_TRUE(ControlsEnabled());
        EXPECT_FALSE(Form->IsSolutionReady());

        WaitForSolver();
        EXPECT_EQ(Form->CurrentSolver()->Status, 2);
        EXPECT_EQ(Form->StatusText(), QStringLiteral("Break requested."));
        EXPECT_FALSE(Timer->isActive());
    }

    Trigger("NSolve");
    // A fresh solver (it may reuse the old one's address): running, not asked to stop.
    EXPECT_FALSE(Form->CurrentSolver()->Finished());
    EXPECT_FALSE(Form->CurrentSolver()->Terminated());
    EXPECT_EQ(Form->StatusText(), QStringLiteral("Please wait..."));
    EXPECT_TRUE(Progress->isVisible());
    WaitForSolver();
    EXPECT_EQ(Form->CurrentSolver()->Status, 0);
    EXPECT_EQ(Form->CurrentSolver()->Solution.size(), 30u);
}

TEST_F(TSolveTest, EscapeStopsPlaybackWhichSolveResumes) {
    Form->SetBoard(FiveSteps);
    Trigger("NSolve");
    WaitForSolver();
    Tick();
    Tick();
    PressEscape();
    EXPECT_FALSE(Timer->isActive());
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(Form->StatusText(), QStringLiteral("2/5"));
    Trigger("NextMove");
    EXPECT_EQ(Form->StatusText(), QStringLiteral("3/5"));
    Trigger("NSolve");
    EXPECT_TRUE(Timer->isActive());
    Tick();
    EXPECT_EQ(Form->StatusText(), QStringLiteral("4/5"));
}

TEST_F(TSolveTest, EscapeDuringASolveReenablesButTheResultStillCounts) {
    Form->SetBoard(FiveSteps);
    Trigger("NSolve");
    PressEscape();
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(Form->StatusText(), QStringLiteral("Please wait..."));
    WaitForSolver();
    EXPECT_TRUE(Form->IsSolutionReady());
    EXPECT_TRUE(Timer->isActive());
}

TEST_F(TSolveTest, TilesMoveDuringSolveAndPlayback) {
    Form->SetBoard(FiveSteps);
    Trigger("NSolve");
    const TCells before = Form->BoardPosition().Cells;
    Click(0); // the empty cell is cell 3: the tile above it slides down
    EXPECT_NE(Form->BoardPosition().Cells, before);
    WaitForSolver();
    EXPECT_TRUE(Form->IsSolutionReady()) << "the solve ended after the move, as it does";
    Click(Form->Blank() == 0 ? 1 : 0);
    EXPECT_FALSE(Form->IsSolutionReady());
    Tick();
    EXPECT_EQ(Form->BoardPosition().Cells, TCells({0, 1, 3, 4, 2, 6, 7, 5, 8}))
        << "the next playback step replaces the board all the same";
}

TEST_F(TSolveTest, PlaybackTickDuringASolveSeesNoSolution) {
    Form->SetBoard(FiveSteps);
    Trigger("NextMove");
    WaitForSolver();
    Trigger("NSolve"); // plays the rest with the controls left on
    ASSERT_TRUE(Timer->isActive());
    Form->SetBoard(Slow);
    Trigger("NSolve"); // a new solve while the old playback's timer still runs
    const TCells board = Form->BoardPosition().Cells;
    Tick();
    EXPECT_FALSE(Timer->isActive());
    EXPECT_EQ(Form->BoardPosition().Cells, board);
    EXPECT_TRUE(ControlsEnabled());
    WaitForSolver();
    EXPECT_EQ(Form->CurrentSolver()->Status, 0);
}

TEST_F(TSolveTest, NewSolveWhileTheOldThreadRunsDiscardsTheOldResult) {
    Form->SetBoard(Slow);
    Trigger("NSolve");
    LetSolverRun(5);
    PressEscape(); // controls on again while the solve goes on
    const TSolver* old = Form->CurrentSolver();
    ASSERT_FALSE(old->Finished());
    Click(Form->Blank() == 7 ? 8 : 7);
    Trigger("NSolve");
    EXPECT_FALSE(Form->CurrentSolver()->Finished());
    EXPECT_FALSE(Form->CurrentSolver()->Terminated());
    EXPECT_EQ(Form->StatusText(), QStringLiteral("Please wait..."));
    EXPECT_FALSE(Timer->isActive()) << "the old solver's handler must not have seen a solution";
    EXPECT_FALSE(ControlsEnabled());
    WaitForSolver();
    EXPECT_EQ(Form->CurrentSolver()->Status, 0);
}

TEST_F(TSolveTest, ClosingDuringASolveEndsItsThread) {
    Form->SetBoard(Slow);
    Trigger("NSolve");
    LetSolverRun(10);
    ASSERT_NE(Form->CurrentSolver(), nullptr);
    ASSERT_FALSE(Form->CurrentSolver()->Finished());
    EXPECT_TRUE(Form->close());
    EXPECT_EQ(Form->CurrentSolver(), nullptr);
    EXPECT_FALSE(Progress->isVisible());
    Form.reset(); // the progress window goes with it
}

TEST_F(TSolveTest, ClosingDuringPlaybackStopsTheTimer) {
    Form->SetBoard(FiveSteps);
    Trigger("NSolve");
    WaitForSolver();
    Tick();
    EXPECT_TRUE(Form->close());
    EXPECT_FALSE(Timer->isActive());
    Form.reset();
}

TEST_F(TSolveTest, DestroyingTheWindowDuringASolveIsOrderly) {
    Form->SetBoard(Slow);
    Trigger("NSolve");
    LetSolverRun(3);
    const QPointer<TForm2> progress(Progress);
    Form.reset(); // ends the solver's thread first: its last calls write into both windows
    EXPECT_TRUE(progress.isNull());
}

} // namespace
