// The commands that play to get better, on the offscreen platform: undo and redo, the fewest
// moves, the win's comparison, levels, time, records and their file's failures, the replay; and
// that the game stays as it was while none of them is used.
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

#include "boardfixture.h"
#include "distance.h"
#include "files.h"
#include "gamesettings.h"
#include "progress.h"
#include "recordsform.h"
#include "settings.h"

namespace {

const TCells Goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};
const TCells TwoAway = {1, 2, 3, 4, 5, 6, 0, 7, 8}; // cells 7 then 8 win
const TCells Centre = {1, 2, 3, 4, 0, 5, 6, 7, 8};

// The test program's private home (guitestmain.cpp), never the player's.
QString RecordsPath() {
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') +
           QLatin1String(ApplicationId) + QStringLiteral("/records");
}

class TPlayTest : public TBoardTest {
public:
    void SetUp() override {
        GameSettings().clear();
        GameSettings().sync();
        // An earlier test may have put a file where the folder goes.
        const QString folder = QFileInfo(RecordsPath()).absolutePath();
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        // The fields read the table once it is there; the window's own build comes later.
        TDistanceTable::Get();
        TBoardTest::SetUp();
        Progress = new TForm2(Form.get());
        Form->SetProgressForm(Progress);
    }

    // A new window, as after a restart of the program, on the same files.
    void Restart() {
        Form.reset();
        TBoardTest::SetUp();
        Progress = new TForm2(Form.get());
        Form->SetProgressForm(Progress);
    }
    QLabel* Field(const char* Name) { return Form->findChild<QLabel*>(QLatin1String(Name)); }
    const TGame& Game() const { return TForm1Probe::Game(*Form); }
    // The word about the records file, as the window shows it: nothing unless on screen and
    // whole in its room.
    QString Notice() {
        TForm1Probe::SettleFiles(*Form);
        const QLabel* notice = Field("NoticeText");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!notice->isVisible()) {
            return {};
        }
        EXPECT_LE(notice->heightForWidth(notice->width()), notice->height()) << "clipped";
        EXPECT_TRUE(
            Form->rect().contains(QRect(notice->mapTo(Form.get(), QPoint()), notice->size())));
        return notice->text();
    }
    TFormRecords* RecordsWindow() { return Form->findChild<TFormRecords*>(); }
    QString RecordsCell(int Row, int Column) {
        return RecordsWindow()
            ->findChild<QTableWidget*>(QStringLiteral("Grid"))
            ->item(Row, Column)
            ->text();
    }
    QString RecordsProblem() {
        const auto* problem = RecordsWindow()->findChild<QLabel*>(QStringLiteral("Problem"));
        return problem->isVisible() ? problem->text() : QString();
    }
    // Chooses a level from the difficulty menu, which starts its game, then puts Cells on the
    // board as that level's game.
    void PlayLevel(int Level, const TCells& Cells) {
        Action(*Form, QStringLiteral("NLevel%1").arg(Level).toLatin1().constData())->trigger();
        SetBoard(Cells);
    }
    void WinTwoAway(int Level) {
        PlayLevel(Level, TwoAway);
        Click(7);
        Click(8);
        ASSERT_TRUE(Game().Won());
        TForm1Probe::SettleFiles(*Form);
    }
    void WaitForSolver() {
        QDeadlineTimer deadline(30000);
        while (!(CurrentSolver() && CurrentSolver()->Finished()) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ASSERT_TRUE(CurrentSolver() && CurrentSolver()->Finished());
    }

    TForm2* Progress = nullptr;
};

TEST_F(TPlayTest, UnusedTheGameLooksAndActsAsBefore) {
    // The existing items first, in their order; the new ones after them.
    const QList<QAction*> game = Form->findChild<QMenu*>(QStringLiteral("NGame"))->actions();
    EXPECT_EQ(game.first(), Action(*Form, "NNewGame"));
    const QList<QAction*> solution =
        Form->findChild<QMenu*>(QStringLiteral("NSolution"))->actions();
    ASSERT_GE(solution.size(), 4);
    EXPECT_EQ(solution.mid(0, 4),
              (QList<QAction*>{Action(*Form, "Progress1"), Action(*Form, "N1"),
                               Action(*Form, "NextMove"), Action(*Form, "NSolve")}));
    for (const char* name : {"FewestText", "TimeText", "ResultText"}) {
        EXPECT_FALSE(Field(name)->isVisible()) << name;
    }
    SetBoard(TwoAway);
    Click(7);
    EXPECT_EQ(Status(), QStringLiteral("Move: 1"));
    EXPECT_FALSE(Field("FewestText")->isVisible());
    EXPECT_FALSE(Field("TimeText")->isVisible());
    Click(8);
    EXPECT_EQ(Status(), QStringLiteral("Position solved in 2 move(s)."));
    // The one new sight: the win beside the unchanged text. Nothing is written.
    EXPECT_TRUE(Field("ResultText")->isVisible());
    EXPECT_FALSE(QFile::exists(RecordsPath()));
    EXPECT_FALSE(QFile::exists(GameSettings().fileName()));
    EXPECT_TRUE(Notice().isEmpty());
}

TEST_F(TPlayTest, UndoAndRedoByTheirKeysRestoreBoardAndCount) {
    SetBoard(Centre);
    EXPECT_FALSE(Action(*Form, "NUndo")->isEnabled());
    Click(5);
    Click(8);
    const TCells two = Board().Cells;
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Board().Cells, (TCells{1, 2, 3, 4, 5, 0, 6, 7, 8}));
    EXPECT_EQ(Status(), QStringLiteral("Move: 1"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Board().Cells, Centre);
    EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
    EXPECT_FALSE(Action(*Form, "NUndo")->isEnabled());
    Press(Qt::Key_Y, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Board().Cells, two);
    EXPECT_EQ(Status(), QStringLiteral("Move: 2"));
    EXPECT_FALSE(Action(*Form, "NRedo")->isEnabled());
    // A new slide clears what could be redone; a new game clears both.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Action(*Form, "NRedo")->isEnabled());
    Click(4);
    EXPECT_FALSE(Action(*Form, "NRedo")->isEnabled());
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(Action(*Form, "NUndo")->isEnabled());
    EXPECT_FALSE(Action(*Form, "NRedo")->isEnabled());
    EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
}

TEST_F(TPlayTest, UndoTakesBackAHintAndIsRefusedWhileASolveRuns) {
    SetBoard(TwoAway);
    Action(*Form, "NextMove")->trigger();
    // While the solve runs the undo key does nothing.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Board().Cells, TwoAway);
    WaitForSolver();
    ASSERT_EQ(Status(), QStringLiteral("1/2"));
    EXPECT_EQ(Game().Hints(), 1);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Board().Cells, TwoAway);
    EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
    EXPECT_FALSE(SolutionReady()) << "the solution's steps no longer fit the board";

    // Undo ends a playback, as a move of the player's does.
    Action(*Form, "NSolve")->trigger();
    WaitForSolver();
    auto* timer = Form->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer->isActive());
    Form->Timer1Timer(timer);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(Board().Cells, TwoAway);
}

TEST_F(TPlayTest, FewestMovesFieldFollowsEveryChangeAndIsRemembered) {
    SetBoard(TwoAway);
    QAction* fewest = Action(*Form, "NFewest");
    EXPECT_FALSE(fewest->isChecked());
    fewest->trigger();
    EXPECT_TRUE(Field("FewestText")->isVisible());
    EXPECT_EQ(Field("FewestText")->text(), QStringLiteral("最少2步"));
    Click(3);
    EXPECT_EQ(Field("FewestText")->text(), QStringLiteral("最少3步"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Field("FewestText")->text(), QStringLiteral("最少2步"));
    Click(7);
    Click(8);
    EXPECT_EQ(Field("FewestText")->text(), QStringLiteral("最少0步"));

    Form.reset();
    TForm1 again;
    EXPECT_TRUE(Action(again, "NFewest")->isChecked());
    EXPECT_EQ(again.findChild<QLabel*>(QStringLiteral("FewestText"))->text(),
              QStringLiteral("最少%1步")
                  .arg(TDistanceTable::Get().Distance(TForm1Probe::Board(again).Cells)));
}

TEST_F(TPlayTest, WinComparesWithTheOptimumAndCountsHints) {
    SetBoard({1, 2, 3, 4, 5, 6, 7, 0, 8});
    Click(4); // a detour: 3 moves where 1 would do
    Click(7);
    Click(8);
    EXPECT_EQ(Status(), QStringLiteral("Position solved in 3 move(s)."));
    EXPECT_EQ(Field("ResultText")->text(), QStringLiteral("最少1步 · 你3步 · 提示0步"));
    EXPECT_EQ(Field("ResultText")->accessibleDescription(),
              QStringLiteral("开局最少需要1步，你用了3步，提示0步"));

    SetBoard(TwoAway);
    EXPECT_FALSE(Field("ResultText")->isVisible());
    Action(*Form, "NSolve")->trigger();
    WaitForSolver();
    Form->Timer1Timer(Form.get());
    Form->Timer1Timer(Form.get());
    EXPECT_EQ(Status(), QStringLiteral("2/2"));
    EXPECT_EQ(Field("ResultText")->text(), QStringLiteral("最少2步 · 你0步 · 提示2步"));
}

TEST_F(TPlayTest, LevelStartsAGameInItsBandAndIsRemembered) {
    for (int level = 1; level < static_cast<int>(Levels.size()); ++level) {
        Action(*Form, QStringLiteral("NLevel%1").arg(level).toLatin1().constData())->trigger();
        for (int game = 0; game < 5; ++game) {
            const int distance = TDistanceTable::Get().Distance(Board().Cells);
            EXPECT_GE(distance, Levels[static_cast<std::size_t>(level)].Least);
            EXPECT_LE(distance, Levels[static_cast<std::size_t>(level)].Most);
            EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
            Press(Qt::Key_N, Qt::ControlModifier); // New Game keeps the level
        }
    }
    EXPECT_TRUE(Field("TimeText")->isVisible());
    EXPECT_EQ(Field("TimeText")->text(), QStringLiteral("用时0:00:00"));
    Form.reset();
    // Start-up opens a game of the level the menu ticks.
    TForm1 again;
    EXPECT_TRUE(Action(again, "NLevel4")->isChecked());
    EXPECT_GE(TDistanceTable::Get().Distance(TForm1Probe::Board(again).Cells), 26);
    EXPECT_EQ(TForm1Probe::Game(again).Level(), 4);
}

TEST_F(TPlayTest, LevelsAreNamedBesideTheirBands) {
    EXPECT_EQ(Action(*Form, "NLevel0")->text(), QStringLiteral("随机打乱(&0)"));
    EXPECT_EQ(Action(*Form, "NLevel1")->text(), QStringLiteral("简单（10–14步）(&1)"));
    EXPECT_EQ(Action(*Form, "NLevel4")->text(), QStringLiteral("专家（26–31步）(&4)"));
}

TEST_F(TPlayTest, TimeRunsFromTheFirstSlideAndStopsAtTheWin) {
    PlayLevel(1, TwoAway);
    QTimer* timer = Form->findChild<QTimer*>(QStringLiteral("TimeTicker"));
    EXPECT_FALSE(timer->isActive());
    Click(7);
    EXPECT_TRUE(timer->isActive());
    QTest::qWait(1100);
    Click(8);
    EXPECT_FALSE(timer->isActive());
    // The win's time stays on screen beside its comparison.
    EXPECT_TRUE(Field("TimeText")->isVisible());
    EXPECT_EQ(Field("TimeText")->text(), QStringLiteral("用时0:00:01"));
    EXPECT_TRUE(Field("ResultText")->isVisible());
    EXPECT_EQ(Field("ResultText")->accessibleDescription(),
              QStringLiteral("开局最少需要2步，你用了2步，提示0步，用时0:00:01"));
}

TEST_F(TPlayTest, LevelWinsGoIntoTheRecordsFileAndWindow) {
    WinTwoAway(2);
    EXPECT_TRUE(Notice().isEmpty()) << "a missing file is no trouble";
    const TRecords::TParsed parsed = TRecords::Parse(ReadAll(RecordsPath()).toStdString());
    EXPECT_FALSE(parsed.Corrupt);
    EXPECT_EQ(parsed.Records.At(2).Won, 1);
    ASSERT_TRUE(parsed.Records.At(2).Best);
    EXPECT_EQ(parsed.Records.At(2).Best->Over, 0);

    Action(*Form, "NRecords")->trigger();
    auto* window = Form->findChild<TFormRecords*>(QStringLiteral("FormRecords"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("Grid"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("中等（15–20步）"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("-"));
}

TEST_F(TPlayTest, CorruptRecordsAreSaidOnceAndTheReadablePartKept) {
    WriteAll(RecordsPath(), "mosaro-records 1\n3 7 2 9000\nthis is not a record\n");
    WinTwoAway(1);
    const QString said = Notice();
    EXPECT_FALSE(said.isEmpty());
    const TRecords kept = TRecords::Parse(ReadAll(RecordsPath()).toStdString()).Records;
    EXPECT_EQ(kept.At(3), (TLevelRecord{7, TResult{2, 9000}}));
    EXPECT_EQ(kept.At(1).Won, 1);
    // Said once: a new game takes the word away, and the next win goes by without it.
    WinTwoAway(1);
    EXPECT_TRUE(Notice().isEmpty());
    EXPECT_EQ(TRecords::Parse(ReadAll(RecordsPath()).toStdString()).Records.At(1).Won, 2);
}

TEST_F(TPlayTest, UnreadableRecordsAreLeftAloneAndTheGameGoesOn) {
    // A folder where the file should be cannot be read, even by the superuser.
    QDir().mkpath(RecordsPath());
    WinTwoAway(1);
    EXPECT_FALSE(Notice().isEmpty());
    EXPECT_TRUE(QFileInfo(RecordsPath()).isDir());
    Action(*Form, "NRecords")->trigger();
    auto* window = Form->findChild<TFormRecords*>(QStringLiteral("FormRecords"));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("Problem"))->isVisible());
    EXPECT_EQ(window->findChild<QTableWidget*>(QStringLiteral("Grid"))->item(0, 1)->text(),
              QStringLiteral("1"))
        << "the game's win counts for the run";
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
}

TEST_F(TPlayTest, ReadOnlyRecordsKeepTheirGoodFile) {
    const QByteArray good = "mosaro-records 1\n1 4 3 5000\n";
    WriteAll(RecordsPath(), good);
    if (geteuid() == 0) {
        // The superuser writes any file; a file in the way of the folder stops even it.
        const QString folder = QFileInfo(RecordsPath()).absolutePath();
        QDir(folder).removeRecursively();
        WriteAll(folder, good);
    } else {
        QFile(RecordsPath()).setPermissions(QFileDevice::ReadOwner);
    }
    WinTwoAway(1);
    EXPECT_FALSE(Notice().isEmpty());
    if (geteuid() != 0) {
        EXPECT_EQ(ReadAll(RecordsPath()), good);
        QFile(RecordsPath()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
        EXPECT_EQ(ReadAll(QFileInfo(RecordsPath()).absolutePath()), good);
    }
    EXPECT_EQ(Status(), QStringLiteral("Position solved in 2 move(s)."));
}

TEST_F(TPlayTest, ReplayShowsTheGameFromItsStartAndEndsOnTheGame) {
    SetBoard(TwoAway);
    Action(*Form, "NFewest")->trigger();
    Click(3); // a detour
    Click(6);
    Click(7);
    Click(8);
    const TCells end = Board().Cells;
    Action(*Form, "NReplay")->trigger();
    EXPECT_EQ(Status(), QStringLiteral("0/4"));
    EXPECT_EQ(Field("FewestText")->text(), QStringLiteral("最少2步"));
    QTimer* pace = Form->findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_TRUE(pace->isActive());
    EXPECT_EQ(pace->interval(), 1500);
    const QStringList distances = {QStringLiteral("最少3步"), QStringLiteral("最少2步"),
                                   QStringLiteral("最少1步")};
    for (int step = 0; step < 3; ++step) {
        Form->Timer1Timer(pace);
        EXPECT_EQ(Status(), QStringLiteral("%1/4").arg(step + 1));
        EXPECT_EQ(Field("FewestText")->text(), distances[step]);
    }
    // The last step ends the replay on the game as it stands, its status text and all.
    Form->Timer1Timer(pace);
    EXPECT_FALSE(pace->isActive());
    EXPECT_EQ(Status(), QStringLiteral("Position solved in 4 move(s)."));
    EXPECT_EQ(Field("FewestText")->text(), QStringLiteral("最少0步"));
    EXPECT_EQ(Board().Cells, end);
    EXPECT_EQ(Game().MoveCount(), 4) << "the replay is no part of the game";
    EXPECT_TRUE(Action(*Form, "NNewGame")->isEnabled());

    // Esc stops a replay and brings back the game's board.
    Action(*Form, "NReplay")->trigger();
    Form->Timer1Timer(pace);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(pace->isActive());
    EXPECT_EQ(Status(), QStringLiteral("Position solved in 4 move(s)."));
    EXPECT_EQ(TForm1Probe::Board(*Form).Cells, end);
}

// A key or a click on a replay's board ends the replay; it never moves a tile of the game, which
// is not on screen.
TEST_F(TPlayTest, AKeyOrClickDuringAReplayOnlyEndsIt) {
    SetBoard(TwoAway);
    Click(7);
    Click(8);
    const TCells won = Board().Cells;
    for (int way = 0; way < 3; ++way) {
        // The replay shows the start, where the tile of cell 7 can slide; in the game it would
        // undo the win.
        Action(*Form, "NReplay")->trigger();
        ASSERT_EQ(Status(), QStringLiteral("0/2"));
        if (way == 0) {
            Press(Qt::Key_Right);
        } else if (way == 1) {
            Click(7);
        } else {
            Tile(*Form, 7)->setFocus();
            Press(Qt::Key_Space);
        }
        EXPECT_FALSE(Form->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive()) << way;
        EXPECT_EQ(Board().Cells, won) << way;
        EXPECT_EQ(TForm1Probe::Drawn(*Form), won) << way << ": the game's board is on screen";
        EXPECT_EQ(Game().MoveCount(), 2) << way;
        EXPECT_EQ(Status(), QStringLiteral("Position solved in 2 move(s).")) << way;
    }
}

TEST_F(TPlayTest, ALevelIsChosenOnlyWhenNewGameCouldBe) {
    SetBoard(TwoAway);
    Click(7);
    QAction* level = Action(*Form, "NLevel3");
    // A replay, and a solution's playback started by Solve, hold the controls.
    Action(*Form, "NReplay")->trigger();
    EXPECT_FALSE(level->isEnabled());
    level->trigger();
    EXPECT_EQ(Status(), QStringLiteral("0/1"));
    Press(Qt::Key_Escape);
    Action(*Form, "NSolve")->trigger();
    WaitForSolver();
    ASSERT_TRUE(Form->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    EXPECT_FALSE(level->isEnabled());
    level->trigger();
    EXPECT_TRUE(Action(*Form, "NLevel0")->isChecked()) << "the menu ticks the game's level";
    EXPECT_EQ(Game().Level(), ShuffleLevel);
    EXPECT_EQ(GameSettings().value(QStringLiteral("level"), ShuffleLevel).toInt(), ShuffleLevel);
    // With the controls back, the level starts its game as New Game does.
    Press(Qt::Key_Escape);
    level->trigger();
    EXPECT_EQ(Game().Level(), 3);
    EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
    EXPECT_EQ(GameSettings().value(QStringLiteral("level")).toInt(), 3);
}

TEST_F(TPlayTest, OnlyTheGamesThePlayerFinishedCountAndOnlyUnaidedOnesAreBests) {
    // Solve plays every slide: the game is won on the board but not by the player.
    PlayLevel(1, TwoAway);
    Action(*Form, "NSolve")->trigger();
    WaitForSolver();
    Form->Timer1Timer(Form.get());
    Form->Timer1Timer(Form.get());
    ASSERT_TRUE(Game().Won());
    EXPECT_FALSE(QFile::exists(RecordsPath()));
    // An undo, or the fewest moves on screen, is help: won, but no best.
    PlayLevel(1, TwoAway);
    Click(7);
    Press(Qt::Key_Z, Qt::ControlModifier);
    Click(7);
    Click(8);
    Action(*Form, "NFewest")->trigger();
    WinTwoAway(1);
    const TRecords kept = TRecords::Parse(ReadAll(RecordsPath()).toStdString()).Records;
    EXPECT_EQ(kept.At(1), (TLevelRecord{2, std::nullopt}));
    Action(*Form, "NRecords")->trigger();
    EXPECT_TRUE(RecordsWindow()->findChild<QLabel*>(QStringLiteral("Rule"))->isVisible());
}

TEST_F(TPlayTest, AnOpenRecordsWindowFollowsEachWin) {
    Action(*Form, "NRecords")->trigger();
    EXPECT_EQ(RecordsCell(0, 1), QStringLiteral("0"));
    WinTwoAway(1);
    EXPECT_EQ(RecordsCell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(RecordsCell(0, 2), QStringLiteral("0"));
    RecordsWindow()->close();
    WinTwoAway(1);
    Action(*Form, "NRecords")->trigger();
    EXPECT_EQ(RecordsCell(0, 1), QStringLiteral("2"));
}

// A file whose first line is not ours (a later version's, one behind a byte-order mark, bytes of
// another program) is never written: this run's wins stay in memory, and the player is told.
TEST_F(TPlayTest, AFileThatIsNotOursIsLeftAsItIs) {
    const QByteArray foreign[] = {"mosaro-records 2\n1 9 0 1000\nsize 4 1 2 0 10\n",
                                  "\xef\xbb\xbfmosaro-records 1\n1 3 0 10\n",
                                  QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)};
    for (const QByteArray& text : foreign) {
        Restart();
        WriteAll(RecordsPath(), text);
        WinTwoAway(1);
        const QString said = Notice();
        EXPECT_TRUE(said.contains(QStringLiteral("没有改动"))) << said.toStdString();
        WinTwoAway(1);
        EXPECT_EQ(ReadAll(RecordsPath()), text);
        Action(*Form, "NRecords")->trigger();
        EXPECT_EQ(RecordsCell(0, 1), QStringLiteral("2")) << "the run's wins are kept in memory";
        EXPECT_TRUE(RecordsProblem().contains(QStringLiteral("没有改动")));
    }
}

// Figures at the top of what a record holds are read back as written, never taken for damage.
TEST_F(TPlayTest, RecordsAtTheirLargestSurviveAWinAndShowWhole) {
    WriteAll(RecordsPath(), "mosaro-records 1\n1 2147483647 2147483647 9223372036854775807\n"
                            "2 5 1100 3600000\n");
    WinTwoAway(1);
    WinTwoAway(2);
    EXPECT_TRUE(Notice().isEmpty()) << Notice().toStdString();
    const TRecords::TParsed parsed = TRecords::Parse(ReadAll(RecordsPath()).toStdString());
    EXPECT_FALSE(parsed.Corrupt);
    EXPECT_EQ(parsed.Records.At(1).Won, MostGamesWon) << "the count stops at the top";
    ASSERT_TRUE(parsed.Records.At(1).Best);
    EXPECT_EQ(parsed.Records.At(1).Best->Over, 0);
    EXPECT_EQ(parsed.Records.At(2).Won, 6);
    Action(*Form, "NRecords")->trigger();
    EXPECT_EQ(RecordsCell(0, 1), QStringLiteral("2147483647"));
    EXPECT_EQ(RecordsCell(1, 1), QStringLiteral("6"));
}

// A win whose save failed is tried once more at the end: it lands in the file once saving works
// again; when it still cannot, the player hears so before the window goes.
TEST_F(TPlayTest, AWinWhoseSaveFailedIsSavedAtTheEnd) {
    const QString lock = RecordsPath() + QStringLiteral(".lock");
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "saving works again" : "saving still fails");
        SetUp();
        // A folder where the lock file goes stops the save, even for the superuser.
        QDir().mkpath(lock);
        WinTwoAway(1);
        ASSERT_TRUE(Notice().contains(QStringLiteral("无法保存")));
        if (freed) {
            QDir(lock).removeRecursively();
        }
        QString told;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->accept();
            }
        });
        Form->close();
        const TRecords kept = TRecords::Parse(ReadAll(RecordsPath()).toStdString()).Records;
        EXPECT_EQ(kept.At(1).Won, freed ? 1 : 0);
        EXPECT_EQ(told.contains(QStringLiteral("无法保存")), !freed) << told.toStdString();
        QDir(lock).removeRecursively();
        Form.reset();
    }
}

TEST_F(TPlayTest, AFailedSaveIsShownInTheRecordsWindow) {
    WriteAll(RecordsPath(), "mosaro-records 1\n1 4 3 5000\n");
    // A folder where the lock file goes stops the save, as a read-only folder would, even for the
    // superuser.
    QDir().mkpath(RecordsPath() + QStringLiteral(".lock"));
    WinTwoAway(1);
    const QString said = Notice();
    EXPECT_TRUE(said.contains(QStringLiteral("无法保存"))) << said.toStdString();
    Action(*Form, "NRecords")->trigger();
    EXPECT_EQ(RecordsCell(0, 1), QStringLiteral("5"));
    EXPECT_TRUE(RecordsProblem().contains(QStringLiteral("无法保存")));
    // Once the file can be written again, the next win saves both.
    QDir(RecordsPath() + QStringLiteral(".lock")).removeRecursively();
    WinTwoAway(1);
    EXPECT_EQ(TRecords::Parse(ReadAll(RecordsPath()).toStdString()).Records.At(1).Won, 6);
    EXPECT_TRUE(RecordsProblem().isEmpty());
}

TEST_F(TPlayTest, NewCommandsHaveNamesAccessKeysAndNoClash) {
    const QStringList menuBarKeys = {QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("A"),
                                     QStringLiteral("Q")};
    for (const char* name : {"NUndo", "NRedo", "NFewest", "NRecords", "NReplay", "NLevel1"}) {
        const QString text = Action(*Form, name)->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << name;
        EXPECT_FALSE(menuBarKeys.contains(text.mid(amp + 1, 1).toUpper())) << name;
    }
    for (const char* name : {"FewestText", "TimeText", "ResultText"}) {
        EXPECT_FALSE(Field(name)->accessibleDescription().isEmpty()) << name;
    }
    EXPECT_EQ(Form->findChild<QMenu*>(QStringLiteral("NLevel"))->title(),
              QStringLiteral("难度(&D)"));
}

} // namespace
