// The main window's board: start-up, captions, the click rules, the status texts and new games.
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>

#include <set>

#include "boardfixture.h"

namespace {

// Drives a live main window through tile clicks, shortcuts and menu actions, then reads the result
// back from the board, the tile widgets and the status text. Cells are numbered 0 to 8 row by row,
// and the value 0 marks the empty one. Tests that need a known position set it first, which also
// puts the move count back to 0; the others work on whatever the start-up shuffle left. The later
// tests cover what outlives a window, and what a closed one must refuse.
const TCells Goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};

TEST_F(TBoardTest, StartsShuffledUnderChineseCaptions) {
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Mosaro游戏(3x3 数字版)"));
    QStringList bar;
    for (QAction* item : Form->findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->actions()) {
        bar << item->text();
    }
    EXPECT_EQ(bar, QStringList({QStringLiteral("游戏(&G)"), QStringLiteral("答案(&S)"),
                                QStringLiteral("关于(&A)"), QStringLiteral("退出(&Q)")}));
    EXPECT_EQ(Action(*Form, "NNewGame")->text(), QStringLiteral("新游戏"));
    EXPECT_EQ(Action(*Form, "NextMove")->text(), QStringLiteral("移动下一步"));
    EXPECT_EQ(Action(*Form, "NSolve")->text(), QStringLiteral("自动完成"));
    EXPECT_EQ(Action(*Form, "Progress1")->text(), QStringLiteral("显示求解过程(&P)"));
    EXPECT_TRUE(Action(*Form, "Progress1")->isChecked());
    EXPECT_TRUE(Action(*Form, "N1")->isSeparator());
    EXPECT_EQ(Action(*Form, "NNewGame")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(Action(*Form, "NextMove")->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    EXPECT_EQ(Action(*Form, "NSolve")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));

    EXPECT_EQ(Status(), QStringLiteral("Move: 0"));
    EXPECT_EQ(VisibleTiles(*Form), 8);
    // On a board three wide a sideways slide leaves the order of the tiles alone, and an up or
    // down slide carries one tile past two others. The parity of the inversions therefore never
    // changes, and an odd count would mean a board that cannot be solved.
    EXPECT_EQ(Inversions(Board().Cells) % 2, 0);
    EXPECT_EQ(Blank() % 2, 1) << "1001 moves from a corner end on an edge cell";
    EXPECT_FALSE(Tile(*Form, Blank())->isVisible());

    const QTimer* timer = Form->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1500);
}

TEST_F(TBoardTest, WindowIsFixedWithoutMaximiseBox) {
    EXPECT_EQ(Form->centralWidget()->size(), QSize(341, 366));
    // Equal minimum and maximum sizes are what keep the player from resizing the window.
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(Tile(*Form, 4)->geometry(), QRect(119, 119, 104, 104));
    // The tiles are 104 pixels wide but only 103 apart (119 to 222), so neighbours overlap by one
    // pixel.
    EXPECT_EQ(Tile(*Form, 8)->geometry(), QRect(222, 222, 104, 104));
    EXPECT_EQ(Tile(*Form, 4)->parentWidget()->objectName(), QStringLiteral("Panel3"));
}

// One click on a given position. Clicked is a cell index, not the number on the tile, and Moves
// tells whether that tile should slide.
struct TClickCase {
    TCells Board;
    int Clicked;
    bool Moves;
};

TEST_F(TBoardTest, OnlyTilesSharingASideWithTheEmptyCellMove) {
    const TCells centre = {1, 2, 3, 4, 0, 5, 6, 7, 8};
    const TCells left = {1, 2, 3, 0, 4, 5, 6, 7, 8};
    const TCells corner = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const TClickCase cases[] = {
        {centre, 1, true},  {centre, 3, true},  {centre, 5, true},  {centre, 7, true},
        {centre, 0, false}, {centre, 2, false}, {centre, 6, false}, {centre, 8, false},
        {left, 2, false}, // next in the numbering, not on the board
        {left, 4, true},    {corner, 2, false}, {corner, 6, false}, {corner, 1, true},
    };
    for (const TClickCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "blank " << TMove(c.Board).FindBlank() << ", click " << c.Clicked);
        SetBoard(c.Board);
        // Read before the click, since a slide moves the empty cell to the clicked one.
        const int blank = Blank();
        Click(c.Clicked);
        TCells expected = c.Board;
        if (c.Moves) {
            std::swap(expected[blank], expected[c.Clicked]);
        }
        EXPECT_EQ(Board().Cells, expected);
        EXPECT_EQ(Blank(), c.Moves ? c.Clicked : blank);
        EXPECT_EQ(Status(), c.Moves ? QStringLiteral("Move: 1") : QStringLiteral("Move: 0"));
        EXPECT_EQ(VisibleTiles(*Form), 8);
        EXPECT_FALSE(Tile(*Form, Blank())->isVisible());
    }
}

TEST_F(TBoardTest, ReachingTheGoalCountsEveryMoveAndPlayGoesOn) {
    SetBoard(Goal);
    for (int i = 0; i < 6; ++i) {
        // The tile of cell 5 slides into the corner and the click on 8 brings it back, so each
        // round passes through the goal and adds two moves: 6 rounds make 12.
        Click(5);
        EXPECT_TRUE(Status().startsWith(QStringLiteral("Move: ")));
        Click(8);
    }
    EXPECT_EQ(Status(), QStringLiteral("Position solved in 12 move(s)."));
    Click(7);
    EXPECT_EQ(Status(), QStringLiteral("Move: 13"));
}

TEST_F(TBoardTest, TilesShowTheirOwnPicturesWithWhiteLeftOut) {
    // No tile lies on its goal cell here, so a picture chosen by position instead of by value
    // would show up.
    SetBoard({3, 1, 2, 6, 4, 5, 0, 7, 8});
    for (int cell = 0; cell < 9; ++cell) {
        const int value = Board().Cells[cell];
        if (value == 0) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "cell " << cell);
        const QImage shown = Tile(*Form, cell)
                                 ->icon()
                                 .pixmap(32, 32)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        const QImage picture = QImage(QStringLiteral(":/tiles/%1.bmp").arg(value))
                                   .convertToFormat(QImage::Format_ARGB32);
        // The sizes must match before the loops below read pixels by coordinate.
        ASSERT_EQ(shown.size(), QSize(32, 32));
        ASSERT_EQ(picture.size(), QSize(32, 32));
        int differences = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb want = picture.pixel(x, y);
                const QRgb got = shown.pixel(x, y);
                const bool white = (want & 0xffffff) == 0xffffff;
                // A white pixel of the picture must be fully transparent in the icon, whatever its
                // colour there; any other pixel must match exactly, alpha included.
                differences += white ? qAlpha(got) != 0 : got != want;
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

TEST_F(TBoardTest, NewGameReshufflesFromTheBoardAndRestartsTheCount) {
    SetBoard({1, 2, 3, 4, 5, 6, 7, 0, 8});
    Click(8);
    Click(5);
    ASSERT_EQ(Status(), QStringLiteral("Move: 2"));
    std::set<std::int32_t> seen;
    for (int game = 0; game < 200; ++game) {
        const int before = Blank();
        Press(Qt::Key_N, Qt::ControlModifier);
        const TMove& board = Board();
        EXPECT_EQ(Inversions(board.Cells) % 2, 0);
        // Each slide changes the cell index by 1 or 3 and so flips its parity; an odd number of
        // slides always leaves it flipped.
        EXPECT_NE(before % 2, Blank() % 2) << "an odd walk changes the empty cell's colour";
        // The walk can happen to end on the goal, and such a game counts as solved before any
        // move.
        EXPECT_TRUE(
            Status() == QStringLiteral("Move: 0") ||
            (board.IsGoal() && Status() == QStringLiteral("Position solved in 0 move(s).")));
        EXPECT_EQ(board.Parent, nullptr);
        EXPECT_EQ(VisibleTiles(*Form), 8);
        seen.insert(board.Key());
    }
    // Half of the 9! arrangements, 181440, can be reached, so chance repeats are few; the bound
    // leaves room for them.
    EXPECT_GT(seen.size(), 150u) << "every game gets a fresh seed";
}

// Show Progress is checked at the first start, as laid out, and keeps the player's choice from
// then on, as the other settings do.
TEST_F(TBoardTest, ShowProgressIsRemembered) {
    QAction* progress = Action(*Form, "Progress1");
    EXPECT_TRUE(progress->isChecked()) << "checked when no choice was ever made";
    progress->trigger();
    ASSERT_FALSE(progress->isChecked());
    // The first window is destroyed before the next is built, so the choice has to come from what
    // was stored. The second window then turns it on again, which checks both directions.
    Form.reset();
    {
        TForm1 again;
        EXPECT_FALSE(Action(again, "Progress1")->isChecked());
        Action(again, "Progress1")->trigger();
    }
    TForm1 third;
    EXPECT_TRUE(Action(third, "Progress1")->isChecked());
}

TEST_F(TBoardTest, QuitClosesTheWindow) {
    Action(*Form, "NQuit")->trigger();
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(TBoardTest, NoCommandActsOnceTheWindowHasClosed) {
    const TCells board = Board().Cells;
    ASSERT_TRUE(Form->close());
    // Commands that were already queued for the window when it closed.
    bool opened = false;
    // Must be queued before the commands are triggered: a modal dialog would hold up trigger() in
    // its own event loop, and this closes it from inside that loop and notes that it appeared.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    for (const char* name : {"NAbout", "NSolve", "NextMove", "NNewGame"}) {
        Action(*Form, name)->trigger();
    }
    // Picks a cell that holds a tile, never the empty one.
    Form->Button2Click(Tile(*Form, Blank() == 0 ? 1 : 0));
    // Lets the queued check run while the local it captures by reference still exists, even if no
    // dialog opened.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(CurrentSolver(), nullptr);
    // A new game would show here for certain, as an odd walk cannot end on the board it started
    // from.
    EXPECT_EQ(Board().Cells, board);
}

TEST_F(TBoardTest, CloseBoxClosesTheWindow) {
    EXPECT_TRUE(Form->close());
    EXPECT_FALSE(Form->isVisible());
}

} // namespace
