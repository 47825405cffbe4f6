// The boards of 4x4 and 5x5 on the offscreen platform: choosing a size, its tiles and their names,
// keys and clicks, undo, redo and replay, the win and its own records beside an older file, the
// solver's grey commands with their reason, and the 3x3 board as it was after a trip away.
#include <QAccessible>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "boardfixture.h"
#include "boards.h"
#include "files.h"
#include "gamesettings.h"
#include "language.h"
#include "leveldraw.h"
#include "manhattan_search.h"
#include "recordsform.h"
#include "settings.h"

namespace {

QString ConfigFile(const QString& Name) {
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') +
           QLatin1String(ApplicationId) + QLatin1Char('/') + Name;
}

class TSizesTest : public TBoardTest {
public:
    void SetUp() override {
        GameSettings().clear();
        GameSettings().sync();
        QDir(QFileInfo(ConfigFile(QStringLiteral("records"))).absolutePath()).removeRecursively();
        TBoardTest::SetUp();
    }

    void Choose(int Width) {
        Action(*Form, QStringLiteral("NSize%1").arg(Width).toLatin1().constData())->trigger();
    }
    const TBoard& Shown() const { return TForm1Probe::DrawnBoard(*Form); }
    const TGame& Game() const { return TForm1Probe::Game(*Form); }
    void Start(const TBoard& Board) { TForm1Probe::SetBoard(*Form, Board); }
    QLabel* Field(const char* Name) { return Form->findChild<QLabel*>(QLatin1String(Name)); }
    // The tiles the window holds, by their names Button1, Button2, ...
    int TileCount() const {
        int count = 0;
        while (Form->findChild<QPushButton*>(QStringLiteral("Button%1").arg(count + 1))) {
            ++count;
        }
        return count;
    }
    int VisibleTilesOf(int Width) {
        int visible = 0;
        for (int cell = 0; cell < Width * Width; ++cell) {
            visible += Tile(*Form, cell)->isVisible() ? 1 : 0;
        }
        return visible;
    }
    // A field's text as the player sees it: none unless shown and whole in its room.
    QString Drawn(const char* Name) {
        const QLabel* field = Field(Name);
        if (!field->isVisible()) {
            return {};
        }
        EXPECT_LE(field->sizeHint().width(), field->width()) << Name << " is cut short";
        return field->text();
    }
};

TEST_F(TSizesTest, EachSizeStartsItsOwnGameAndIsRememberedAtStartUp) {
    for (int width : {4, 5, 3, 5}) {
        Choose(width);
        EXPECT_EQ(Form->windowTitle(), QStringLiteral("Mosaro游戏(%1x%1 数字版)").arg(width));
        EXPECT_EQ(Game().Width(), width);
        EXPECT_EQ(Shown(), Game().Board()) << "the tiles show the game's board";
        EXPECT_TRUE(Game().Board().Solvable());
        EXPECT_FALSE(Game().Board().IsGoal());
        EXPECT_EQ(TileCount(), width * width);
        EXPECT_EQ(VisibleTilesOf(width), width * width - 1);
        EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
        EXPECT_TRUE(Action(*Form, QStringLiteral("NSize%1").arg(width).toLatin1())->isChecked());
        // Every tile is inside the board's panel and none covers another's middle.
        const QRect panel = Form->findChild<QWidget*>(QStringLiteral("Panel4"))->geometry();
        for (int cell = 0; cell < width * width; ++cell) {
            const QRect place = Tile(*Form, cell)->geometry();
            EXPECT_TRUE(panel.contains(place)) << width << " cell " << cell;
            EXPECT_EQ(place.width(), place.height());
            if (cell > 0 && cell % width != 0) {
                EXPECT_LT(Tile(*Form, cell - 1)->geometry().right(), place.center().x());
            }
        }
    }
    // Start-up opens on the size chosen last.
    Form.reset();
    TBoardTest::SetUp();
    EXPECT_EQ(Game().Width(), 5);
    EXPECT_EQ(TileCount(), 25);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Mosaro游戏(5x5 数字版)"));
}

// A settings file holding what no choice of the window's writes is read as no choice at all: a
// number past what an int holds does not wrap round to a size.
TEST_F(TSizesTest, ASizeOrLevelTheWindowNeverWroteIsNoChoice) {
    for (const char* size : {"4294967300", "-4294967292", "4.5", "four", ""}) {
        SCOPED_TRACE(size);
        GameSettings().setValue(QStringLiteral("size"), QString::fromLatin1(size));
        GameSettings().setValue(QStringLiteral("level"), QStringLiteral("4294967298"));
        GameSettings().sync();
        Form.reset();
        TBoardTest::SetUp();
        EXPECT_EQ(Game().Width(), 3);
        EXPECT_EQ(Game().Level(), ShuffleLevel);
    }
}

TEST_F(TSizesTest, BackOnThreeByThreeTheBoardIsAsDesigned) {
    QList<QRect> designed;
    for (int cell = 0; cell < 9; ++cell) {
        designed << Tile(*Form, cell)->geometry();
    }
    const QSize window = Form->size();
    Choose(5);
    EXPECT_EQ(Form->size(), window) << "the window keeps its size";
    Choose(3);
    EXPECT_EQ(TileCount(), 9) << "the larger board's tiles are gone";
    for (int cell = 0; cell < 9; ++cell) {
        EXPECT_EQ(Tile(*Form, cell)->geometry(), designed[cell]);
        EXPECT_FALSE(Tile(*Form, cell)->icon().isNull() && Tile(*Form, cell)->isVisible())
            << "the 3x3 tiles show their pictures";
    }
    EXPECT_EQ(VisibleTiles(*Form), 8);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Mosaro游戏(3x3 数字版)"));
}

// What the tiles draw, not what they are called: the face of each number is the same in every
// cell, and the 3x3 tiles look after a trip of sizes as they did before it.
TEST_F(TSizesTest, EachNumberLooksTheSameInEveryCellAfterATripOfSizes) {
    const auto face = [this](int Cell) {
        return Tile(*Form, Cell)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto faces = [&](const TBoard& Board) {
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        std::map<int, QImage> byNumber;
        for (int cell = 0; cell < Board.Size(); ++cell) {
            if (Board.At(cell) != 0) {
                byNumber[Board.At(cell)] = face(cell);
            }
        }
        return byNumber;
    };
    const TBoard three = BlankAt(3, 4);
    Start(three);
    const std::map<int, QImage> before = faces(three);
    for (int width : {4, 5}) {
        Choose(width);
        const TBoard home = TBoard::Goal(width);
        Start(home);
        const std::map<int, QImage> atHome = faces(home);
        Start(Rotated(width));
        const std::map<int, QImage> moved = faces(Rotated(width));
        for (int number = 1; number < width * width; ++number) {
            EXPECT_EQ(atHome.at(number), moved.at(number))
                << number << " looks different in another cell of the " << width << "x" << width
                << " board";
        }
        EXPECT_NE(atHome.at(1), atHome.at(2)) << "each number draws its own face";
    }
    Choose(3);
    Start(three);
    const std::map<int, QImage> after = faces(three);
    for (int number = 1; number <= 8; ++number) {
        EXPECT_EQ(after.at(number), before.at(number))
            << number << " looks different after the trip";
    }
}

TEST_F(TSizesTest, KeysClicksTabAndSpaceSlideOnTheLargerBoards) {
    for (int width : {4, 5}) {
        Choose(width);
        const int centre = width * (width / 2) + width / 2;
        Start(BlankAt(width, centre));
        Press(Qt::Key_Up); // lifts the tile below the empty cell
        EXPECT_EQ(Game().Blank(), centre + width) << width;
        Press(Qt::Key_Left);
        EXPECT_EQ(Game().Blank(), centre + width + 1) << width;
        Click(centre + 1);
        EXPECT_EQ(Game().Blank(), centre + 1) << width;
        EXPECT_EQ(Game().MoveCount(), 3);
        EXPECT_EQ(Status(), QStringLiteral("Move: 3"));
        EXPECT_EQ(Shown(), Game().Board());
        // Tab walks the tiles row by row; Space slides the focused one and the focus follows it.
        Tile(*Form, 0)->setFocus(Qt::TabFocusReason);
        const int target = Game().Blank() - 1; // beside the empty cell on its left
        for (int cell = 0; cell < target; ++cell) {
            if (!Tile(*Form, cell)->isHidden()) {
                Press(Qt::Key_Tab);
            }
        }
        ASSERT_EQ(QApplication::focusWidget(), Tile(*Form, target)) << width;
        const int number = Game().Board().At(target);
        const int blank = Game().Blank();
        Press(Qt::Key_Space);
        EXPECT_EQ(Game().Board().At(blank), number) << width;
        EXPECT_EQ(QApplication::focusWidget(), Tile(*Form, blank)) << "the focus follows the tile";
    }
}

TEST_F(TSizesTest, AScreenReaderHearsEachTileAndTheBoardRowByRow) {
    Choose(4);
    Start(BlankAt(4, 5));
    const QWidget* tile = Tile(*Form, 6);
    EXPECT_EQ(tile->accessibleName(), QStringLiteral("6"));
    EXPECT_EQ(tile->accessibleDescription(), QStringLiteral("第2行，第3列"));
    QAccessibleInterface* board =
        QAccessible::queryAccessibleInterface(Form->findChild<QWidget*>(QStringLiteral("Panel4")));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text(QAccessible::Name),
              QStringLiteral("1 2 3 4，5 空 6 7，8 9 10 11，12 13 14 15"));
    Click(6);
    EXPECT_EQ(Tile(*Form, 5)->accessibleName(), QStringLiteral("6"));
    EXPECT_TRUE(board->text(QAccessible::Name).startsWith(QStringLiteral("1 2 3 4，5 6 空 7")));
}

TEST_F(TSizesTest, UndoRedoAndReplayOnTheLargerBoards) {
    for (int width : {4, 5}) {
        Choose(width);
        const int blank = width * width - 2;
        const TBoard start = BlankAt(width, blank);
        Start(start);
        Click(blank - 1);
        Click(blank - 1 - width);
        const TBoard played = Game().Board();
        Press(Qt::Key_Z, Qt::ControlModifier);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Shown(), start) << width;
        EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
        Press(Qt::Key_Y, Qt::ControlModifier);
        Press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Shown(), played) << width;
        EXPECT_EQ(Status(), QStringLiteral("Move: 2"));

        Action(*Form, "NReplay")->trigger();
        EXPECT_EQ(Shown(), start) << "the replay starts at the game's start";
        auto* pace = Form->findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_TRUE(pace->isActive());
        Form->Timer1Timer(pace);
        EXPECT_EQ(Status(), QStringLiteral("1/2"));
        Form->Timer1Timer(pace);
        EXPECT_EQ(Shown(), played);
        EXPECT_FALSE(pace->isActive());
        EXPECT_EQ(Game().Board(), played) << "the game is as it was";
        EXPECT_EQ(Game().MoveCount(), 2);
    }
}

// Each level of 4x4 starts at a distance in its band, known from the start, and the menu names the
// bands of the board on show.
TEST_F(TSizesTest, FourByFourLevelsStartWithinTheirBands) {
    Choose(4);
    EXPECT_EQ(Action(*Form, "NLevel2")->text(), QStringLiteral("中等（30–39步）(&2)"));
    for (int level = 1; level < static_cast<int>(Levels4.size()); ++level) {
        QAction* item = Action(*Form, QStringLiteral("NLevel%1").arg(level).toLatin1().constData());
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_TRUE(TForm1Probe::StartDrawn(*Form));
        EXPECT_EQ(Game().Level(), level);
        const TLevel& band = Levels4[static_cast<std::size_t>(level)];
        ASSERT_TRUE(Game().Optimum()) << "the draw solved its start";
        EXPECT_GE(*Game().Optimum(), band.Least);
        EXPECT_LE(*Game().Optimum(), band.Most);
        EXPECT_TRUE(Game().Timed());
    }
    Choose(3);
    EXPECT_EQ(Action(*Form, "NLevel2")->text(), QStringLiteral("中等（15–20步）(&2)"));
    // Back on 3x3 its own unfinished game comes back; a new game is of the level chosen.
    EXPECT_TRUE(Action(*Form, "NLevel4")->isChecked());
    Press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(TForm1Probe::StartDrawn(*Form));
    EXPECT_EQ(Game().Level(), static_cast<int>(Levels4.size()) - 1) << "the level chosen stays";
}

TEST_F(TSizesTest, TheLevelsAreGreyWithTheirReasonOnFiveByFive) {
    Choose(5);
    const QString why = Action(*Form, "NLevel2")->statusTip();
    EXPECT_FALSE(Action(*Form, "NLevel2")->isEnabled());
    EXPECT_EQ(why, QStringLiteral("难度只用于3×3和4×4的棋盘"));

    // A menu item's tip is drawn where the status is, whole, and the status comes back after it.
    // An item without a tip leaves the status as it is.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(Form.get(), &none);
    EXPECT_EQ(Drawn("SimpleText"), QStringLiteral("Move: 0"));
    QStatusTipEvent tip(why);
    QApplication::sendEvent(Form.get(), &tip);
    EXPECT_EQ(Drawn("SimpleText"), why);
    Click(Game().Board().Slides().Cell[0]);
    QStatusTipEvent away{QString()};
    QApplication::sendEvent(Form.get(), &away);
    EXPECT_EQ(Drawn("SimpleText"), QStringLiteral("Move: 1")) << "the slide under the tip counts";

    // The menu itself sends the tip as the keyboard rests on the grey item: Alt+G, D, Down.
    // An open menu takes the keys, as it does a player's.
    const auto press = [this](Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Key, Modifiers);
        } else {
            Press(Key, Modifiers);
        }
    };
    press(Qt::Key_G, Qt::AltModifier);
    press(Qt::Key_D);
    press(Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status() == why; }, 2000));
    EXPECT_EQ(Drawn("SimpleText"), why);
    for (int menu = 0; menu < 2 && QApplication::activePopupWidget(); ++menu) {
        press(Qt::Key_Escape);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status() == QStringLiteral("Move: 1"); }, 2000));
    EXPECT_EQ(Drawn("SimpleText"), QStringLiteral("Move: 1")) << "the tip goes with the menu";
    Choose(3);
    EXPECT_TRUE(Action(*Form, "NLevel2")->isEnabled());
    EXPECT_TRUE(Action(*Form, "NLevel2")->statusTip().isEmpty());
}

// The field follows the board on show: "coming" until the search tells the figure, a slide's
// figure found beside the last, and undo's board known again at once.
TEST_F(TSizesTest, TheFewestMovesFieldFollowsSlidesAndUndoOnFourByFour) {
    Action(*Form, "NFewest")->trigger();
    ASSERT_TRUE(Action(*Form, "NFewest")->isChecked());
    Choose(5);
    EXPECT_FALSE(Action(*Form, "NFewest")->isEnabled()) << "beyond reach on 5x5";
    EXPECT_FALSE(Action(*Form, "NFewest")->statusTip().isEmpty());
    EXPECT_TRUE(Drawn("FewestText").isEmpty());
    Choose(4);
    EXPECT_TRUE(Action(*Form, "NFewest")->isEnabled());
    std::mt19937 random(8);
    Start(Shuffle(TBoard::Goal(4), 36, random));
    const auto figure = [](const TBoard& Board) {
        return QStringLiteral("最少%1步").arg(ManhattanOptimum(Board));
    };
    const auto shows = [this](const QString& Text) {
        return QTest::qWaitFor([&] { return Drawn("FewestText") == Text; }, 20000);
    };
    EXPECT_TRUE(shows(figure(Game().Board()))) << Drawn("FewestText").toStdString();
    const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up};
    std::vector<TBoard> seen{Game().Board()};
    for (const Qt::Key arrow : arrows) {
        Press(arrow);
        if (Game().Board() != seen.back()) {
            seen.push_back(Game().Board());
            EXPECT_TRUE(shows(figure(Game().Board()))) << Drawn("FewestText").toStdString();
        }
    }
    ASSERT_GT(seen.size(), 2u);
    // Undo comes back to a board whose figure was found: shown with no wait at all.
    Action(*Form, "NUndo")->trigger();
    EXPECT_EQ(Drawn("FewestText"), figure(seen[seen.size() - 2]));
    EXPECT_FALSE(Game().Unaided()) << "the figures shown are help";
}

TEST_F(TSizesTest, AWinIsComparedWithTheStartsFewestAndKeptInItsSizesOwnFile) {
    const QByteArray older = "mosaro-records 1\n1 4 3 5000\n";
    QDir().mkpath(QFileInfo(ConfigFile(QStringLiteral("records"))).absolutePath());
    {
        QFile file(ConfigFile(QStringLiteral("records")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    Choose(4);
    // Three slides to the goal from a start of one: the win is one move over.
    Start(BlankAt(4, 14));
    Click(10);
    Click(14);
    Click(15);
    ASSERT_TRUE(Game().Won());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Game().Optimum().has_value(); }, 20000));
    EXPECT_EQ(Game().Optimum(), 1);
    EXPECT_EQ(Drawn("ResultText"), QStringLiteral("最少1步 · 你3步 · 提示0步"));
    EXPECT_FALSE(Drawn("TimeText").isEmpty()) << "the larger boards' games are timed";
    TForm1Probe::SettleFiles(*Form);
    EXPECT_EQ(ReadAll(ConfigFile(QStringLiteral("records"))), older) << "left as it was";
    const TRecords::TParsed mine =
        TRecords::Parse(ReadAll(ConfigFile(QStringLiteral("records-4x4"))).toStdString());
    EXPECT_FALSE(mine.Corrupt);
    EXPECT_EQ(mine.Records.At(ShuffleLevel).Won, 1);
    ASSERT_TRUE(mine.Records.At(ShuffleLevel).Best);
    EXPECT_EQ(mine.Records.At(ShuffleLevel).Best->Over, 2) << "moves over the start's fewest";

    Action(*Form, "NRecords")->trigger();
    auto* grid = Form->findChild<QTableWidget*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), static_cast<int>(Levels4.size()));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("4×4 随机局面"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("2"));
    EXPECT_EQ(grid->item(1, 0)->text(), TFormRecords::LevelName(4, 1));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("超出最少步数"));
    // On 5x5 the best is the fewest moves, with no optimum known.
    Choose(5);
    Action(*Form, "NRecords")->trigger();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("步数"));
    // The 3x3 records are still the older file's.
    Choose(3);
    Action(*Form, "NRecords")->trigger();
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("4"));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("超出最少步数"));
}

// Play goes on after a win, as ever, but what the lines beneath the status say stays true: the
// won game's line and its frozen time go once the board leaves the goal, and a later arrival
// with another count is not paired with the old win.
TEST_F(TSizesTest, PlayAfterAWinLeavesNoLineOfTheWinBehind) {
    Choose(4);
    Start(BlankAt(4, 14));
    Click(15);
    ASSERT_TRUE(Game().Won());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Drawn("ResultText") == QStringLiteral("最少1步 · 你1步 · 提示0步"); }, 20000));
    EXPECT_FALSE(Drawn("TimeText").isEmpty());
    Click(14);
    EXPECT_EQ(Status(), QStringLiteral("Move: 2"));
    EXPECT_EQ(Drawn("ResultText"), QString()) << "the won game's line under a scrambled board";
    EXPECT_EQ(Drawn("TimeText"), QString()) << "a frozen time under a game that goes on";
    Click(10);
    Click(14);
    Click(15);
    EXPECT_EQ(Status(), QStringLiteral("Position solved in 5 move(s)."));
    EXPECT_EQ(Drawn("ResultText"), QString()) << "a new count paired with the old win";
    EXPECT_EQ(Game().Win().Moves, 1);
}

// An open records window follows the board's size, and a win's refresh leaves every column of it
// whole, none scrolled out of sight, in either language.
TEST_F(TSizesTest, AnOpenRecordsWindowFollowsTheSizeAndStaysWhole) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const TWindowLanguage language(english);
        SetUp();
        Action(*Form, "NRecords")->trigger();
        auto* grid = Form->findChild<QTableWidget*>(QStringLiteral("Grid"));
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 4) << "the 3x3 levels";
        Choose(5);
        EXPECT_EQ(grid->rowCount(), 1) << "the window still shows the 3x3 records";
        Start(BlankAt(5, 23));
        Click(24);
        ASSERT_TRUE(Game().Won());
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1"));
        QApplication::processEvents();
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0) << "the table is scrolled sideways";
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "a column is out of sight";
        const QRect first = grid->visualItemRect(grid->item(0, 0));
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(grid->item(0, 0)->text()), first.width())
            << "the size's name is cut short";
        Form.reset();
    }
}

// A timed game's clock line belongs to that game: after a change of size to the untimed 3x3
// shuffle, not even the ticker's next tick brings it back.
TEST_F(TSizesTest, TheTimeLineGoesWithTheTimedGame) {
    Choose(4);
    Start(BlankAt(4, 14));
    Click(10);
    auto* ticker = Form->findChild<QTimer*>(QStringLiteral("TimeTicker"));
    ASSERT_TRUE(ticker->isActive());
    ASSERT_FALSE(Drawn("TimeText").isEmpty());
    Choose(3);
    ASSERT_FALSE(Game().Timed());
    EXPECT_EQ(Drawn("TimeText"), QString());
    Form->TimeTickerTimer(ticker);
    EXPECT_EQ(Drawn("TimeText"), QString()) << "the 4x4 time under the 3x3 shuffle";
}

// The grey Difficulty menu of the 5x5 board ticks what its game is, the draw, and the 4x4 level
// chosen before is the one ticked and played again back on 4x4.
TEST_F(TSizesTest, TheDifficultyMenuTicksTheLevelOfTheBoardOnShow) {
    Choose(4);
    Action(*Form, "NLevel2")->trigger();
    ASSERT_TRUE(TForm1Probe::StartDrawn(*Form));
    Choose(5);
    EXPECT_TRUE(Action(*Form, "NLevel0")->isChecked()) << "a 4x4 level ticked on 5x5";
    Choose(4);
    ASSERT_TRUE(TForm1Probe::StartDrawn(*Form));
    EXPECT_TRUE(Action(*Form, "NLevel2")->isChecked());
    EXPECT_EQ(Game().Level(), 2);
}

TEST_F(TSizesTest, ASizeIsChosenOnlyWhenNewGameCouldBe) {
    Click(Game().Board().Slides().Cell[0]);
    Action(*Form, "NReplay")->trigger();
    QAction* four = Action(*Form, "NSize4");
    EXPECT_FALSE(four->isEnabled());
    four->trigger();
    EXPECT_EQ(Game().Width(), 3);
    EXPECT_TRUE(Action(*Form, "NSize3")->isChecked());
}

TEST_F(TSizesTest, TheGameMenusAccessKeysStayApart) {
    std::set<QChar> keys;
    for (const QAction* item : Form->findChild<QMenu*>(QStringLiteral("NGame"))->actions()) {
        const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
        if (amp >= 0) {
            EXPECT_TRUE(keys.insert(item->text().at(amp + 1).toUpper()).second)
                << item->text().toStdString();
        }
    }
    EXPECT_TRUE(keys.count(QLatin1Char('Z')));
    const QAction* five = Action(*Form, "NSize5");
    EXPECT_EQ(five->text(), QStringLiteral("&5×5"));
    EXPECT_TRUE(five->isCheckable());
}

} // namespace
