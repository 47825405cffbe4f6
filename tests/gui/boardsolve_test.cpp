// Next Move and Solve on the 4x4 and 5x5 boards from the main window: real searches on their own
// thread, the progress window's counters and bound, the break by its button and by Esc, and the
// word a long search without the progress window leaves in the status bar.
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <random>

#include "boardfixture.h"
#include "boards.h"
#include "gamesettings.h"
#include "language.h"
#include "progress.h"
#include "solve.h"

namespace {

// 80 moves from the goal: a search of tens of seconds, long enough to break.
const std::vector<int> Longest = {0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1};

class TBoardSolveTest : public TBoardTest {
public:
    void SetUp() override {
        // Done before the base class sets up, so that choices stored by an earlier test do not
        // reach this one.
        GameSettings().clear();
        TBoardTest::SetUp();
        Progress = new TForm2(Form.get());
        Form->SetProgressForm(Progress);
        Pace = Form->findChild<QTimer*>(QStringLiteral("Timer1"));
    }

    // Takes the board's width and triggers the matching action: Choose(4) triggers NSize4.
    void Choose(int Width) {
        Action(*Form, QStringLiteral("NSize%1").arg(Width).toLatin1().constData())->trigger();
    }
    const TGame& Game() const { return TForm1Probe::Game(*Form); }
    const TBoard& Shown() const { return TForm1Probe::DrawnBoard(*Form); }
    // Null while there is no search for a larger board, so callers test the pointer first.
    const TBoardSolver* Search() const { return TForm1Probe::BoardSolver(*Form); }
    void Start(const TBoard& Board) { TForm1Probe::SetBoard(*Form, Board); }
    QString Caption(const char* Name) const {
        return Progress->findChild<QLabel*>(QLatin1String(Name))->text();
    }
    // Runs the event loop until the search's thread has ended and its result has been taken.
    void WaitForSearch() {
        QDeadlineTimer deadline(60000);
        // Goes on both while no search exists yet and while one is running, for 60 seconds at
        // most.
        while (!(Search() && Search()->Finished()) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // ASSERT leaves only this function: the failure is recorded, but the calling test runs on.
        ASSERT_TRUE(Search() && Search()->Finished()) << "the search did not end";
    }
    // Lets timers and painting go on for a fixed time, for tests that look at a search still under
    // way.
    void RunEventsFor(int Milliseconds) {
        QDeadlineTimer deadline(Milliseconds);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    TForm2* Progress = nullptr;
    QTimer* Pace = nullptr;
};

TEST_F(TBoardSolveTest, NextMoveAndSolveBringTheLargerBoardsHome) {
    std::mt19937 random(11);
    for (int width : {4, 5}) {
        Choose(width);
        const TBoard start = Shuffle(TBoard::Goal(width), 30, random);
        Start(start);
        Action(*Form, "NextMove")->trigger();
        WaitForSearch();
        EXPECT_EQ(Game().Hints(), 1) << width;
        // A 5x5 answer says it is not the fewest, unless its length is proved the fewest.
        EXPECT_EQ(Status().endsWith(QStringLiteral("，一个好的解法，但不是最少步数")),
                  !Search()->Result().Proved)
            << Status().toStdString();
        EXPECT_TRUE(Search()->Result().Proved || width == 5) << "a 4x4 answer is the fewest";
        EXPECT_TRUE(Game().Board() != start) << "the hint slid a tile";
        EXPECT_EQ(Caption("Label4"), QStringLiteral("界限:")) << "the bound in place of moves";
        EXPECT_GT(Caption("Label5").toLongLong(), 0) << "positions evaluated";

        Action(*Form, "NSolve")->trigger();
        ASSERT_TRUE(Pace->isActive()) << "the solution from the hint's board plays";
        QDeadlineTimer deadline(10000);
        while (Pace->isActive() && !deadline.hasExpired()) {
            Form->Timer1Timer(Pace);
        }
        EXPECT_TRUE(Game().IsGoal()) << width;
        EXPECT_EQ(Shown(), Game().Board());
        if (Offer(width).Optimal) {
            // Along a fewest-moves path: the hint and the playback took no more than the start
            // needed.
            EXPECT_EQ(Game().Hints(), static_cast<int>(SolveBoard(start).Cells.size()));
        }
    }
}

// The bound on screen is the running search's, and it ends on the answer's length: a search too
// short for a frame leaves no blank, and a later search never shows an earlier one's bound.
TEST_F(TBoardSolveTest, TheBoundEndsOnTheAnswersLength) {
    Choose(4);
    std::mt19937 random(5);
    for (int slides : {40, 12}) {
        const TBoard start = Shuffle(TBoard::Goal(4), slides, random);
        const auto length = static_cast<int>(SolveBoard(start).Cells.size());
        Start(start);
        Action(*Form, "NextMove")->trigger();
        WaitForSearch();
        EXPECT_EQ(Caption("Label3"), QString::number(length)) << slides << " slides";
    }
    // Solve's playback says its steps as it begins, a pace before its first step.
    const TBoard start = Shuffle(TBoard::Goal(4), 30, random);
    Start(start);
    Action(*Form, "NSolve")->trigger();
    WaitForSearch();
    EXPECT_EQ(Status(), QStringLiteral("0/%1").arg(SolveBoard(start).Cells.size()));
}

TEST_F(TBoardSolveTest, TheProgressWindowsButtonBreaksALongSearch) {
    Choose(4);
    Start(TBoard::FromCells(4, Longest).value());
    // A copy, compared at the end to show that the broken search slid no tile.
    const TBoard before = Game().Board();
    Action(*Form, "NSolve")->trigger();
    RunEventsFor(300);
    // Without this the test could pass on a search that had ended by itself before the button was
    // pressed.
    ASSERT_FALSE(Search()->Finished()) << "an 80-move search is still at work";
    EXPECT_GT(Caption("Label3").toInt(), 0) << "its bound on screen";
    QTest::mouseClick(Progress->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    WaitForSearch();
    EXPECT_EQ(Status(), QStringLiteral("Break requested."));
    EXPECT_EQ(Game().Board(), before);
    EXPECT_FALSE(Pace->isActive());
    EXPECT_TRUE(Action(*Form, "NSolve")->isEnabled());
}

TEST_F(TBoardSolveTest, WithoutTheProgressWindowALongSearchSaysSoAndEscBreaksIt) {
    Action(*Form, "Progress1")->trigger();
    ASSERT_FALSE(Action(*Form, "Progress1")->isChecked());
    Choose(4);
    Start(TBoard::FromCells(4, Longest).value());
    Action(*Form, "NextMove")->trigger();
    RunEventsFor(700);
    EXPECT_FALSE(Progress->isVisible());
    EXPECT_EQ(Status(), QStringLiteral("仍在求解…按Esc键可中断。"));
    Press(Qt::Key_Escape);
    WaitForSearch();
    EXPECT_EQ(Status(), QStringLiteral("Break requested."));
    EXPECT_EQ(Game().Hints(), 0);
}

// A slide of the player's during a search leaves the search nothing to answer: it ends as Esc
// would end it, and the commands come back at the slide, not seconds later.
TEST_F(TBoardSolveTest, ASlideDuringASearchEndsItAndGivesTheCommandsBack) {
    Choose(4);
    Start(TBoard::FromCells(4, Longest).value());
    Action(*Form, "NextMove")->trigger();
    RunEventsFor(300);
    ASSERT_FALSE(Search()->Finished()) << "an 80-move search is still at work";
    // Through the window system, as a player's key comes: the board's tiles are grey meanwhile.
    ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Up);
    EXPECT_EQ(Status(), QStringLiteral("Move: 1"));
    for (const char* name : {"NNewGame", "NSolve", "NextMove", "NUndo", "NSize4", "NLevel1"}) {
        EXPECT_TRUE(Action(*Form, name)->isEnabled()) << name << " stayed grey";
    }
    QDeadlineTimer deadline(2000);
    while (!Search()->Finished() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_TRUE(Search()->Finished()) << "the search for the old board ran on";
    RunEventsFor(100);
    EXPECT_EQ(Status(), QStringLiteral("Move: 1"));
    EXPECT_EQ(Game().Hints(), 0);
    EXPECT_EQ(Progress->findChild<QPushButton*>(QStringLiteral("Button1"))->text(),
              QStringLiteral("关闭"))
        << "the progress window stopped counting";
}

// The larger boards' own status texts speak the window's language, whole in their room; the
// status bar's texts of the 3x3 game stay English in both.
TEST_F(TBoardSolveTest, TheLargerBoardsWordsSpeakTheWindowsLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const TWindowLanguage language(english);
        SetUp();
        const auto whole = [&] {
            const auto* label = Form->findChild<QLabel*>(QStringLiteral("SimpleText"));
            return label->fontMetrics().horizontalAdvance(label->text()) <=
                   label->contentsRect().width();
        };
        Choose(5);
        Start(BlankAt(5, 18));
        Action(*Form, "NextMove")->trigger();
        WaitForSearch();
        const QString step = QStringLiteral("1/%1").arg(Search()->Result().Cells.size());
        EXPECT_EQ(Status(), english ? step + QStringLiteral(", a good solution, not the fewest")
                                    : step + QStringLiteral("，一个好的解法，但不是最少步数"));
        EXPECT_TRUE(whole());
        Action(*Form, "Progress1")->trigger();
        Choose(4);
        Start(TBoard::FromCells(4, Longest).value());
        Action(*Form, "NextMove")->trigger();
        RunEventsFor(700);
        EXPECT_EQ(Status(), english ? QStringLiteral("Still searching... Esc breaks the search.")
                                    : QStringLiteral("仍在求解…按Esc键可中断。"));
        EXPECT_TRUE(whole());
        Press(Qt::Key_Escape);
        WaitForSearch();
        EXPECT_EQ(Status(), QStringLiteral("Break requested."));
        Form.reset();
    }
}

// A board on the path of the solution at hand takes its next step from it: after a playback
// stopped and two undos, Next Move searches nothing again.
TEST_F(TBoardSolveTest, ABoardOnTheKnownPathTakesItsNextStepFromIt) {
    Choose(4);
    std::mt19937 random(8);
    Start(Shuffle(TBoard::Goal(4), 40, random));
    Action(*Form, "NSolve")->trigger();
    WaitForSearch();
    const TBoardSolver* search = Search();
    const std::vector<TBoard> path = search->Steps();
    ASSERT_GE(path.size(), 6u);
    for (int step = 0; step < 4; ++step) {
        Form->Timer1Timer(Pace);
    }
    Press(Qt::Key_Escape);
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Game().Board(), path[1]);
    Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Search(), search) << "a search again for a board on the known path";
    EXPECT_EQ(Game().Board(), path[2]) << "the path's next step";
    EXPECT_EQ(Status(), QStringLiteral("1/%1").arg(path.size() - 2));
}

TEST_F(TBoardSolveTest, BackOnThreeByThreeTheProgressWindowCountsMovesToGoAgain) {
    Choose(4);
    Start(BlankAt(4, 14));
    Action(*Form, "NextMove")->trigger();
    WaitForSearch();
    // Makes sure the caption has changed to the bound first; otherwise the check for the moves
    // caption below would prove nothing.
    ASSERT_EQ(Caption("Label4"), QStringLiteral("界限:"));
    Choose(3);
    Action(*Form, "NextMove")->trigger();
    QDeadlineTimer deadline(30000);
    // The 3x3 board has a solver of its own, so WaitForSearch(), which watches the larger boards'
    // search, cannot be used here.
    while (!(CurrentSolver() && CurrentSolver()->Finished()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(Caption("Label4"), QStringLiteral("移动:"));
    EXPECT_EQ(Search(), nullptr) << "the larger board's search is gone";
}

} // namespace
