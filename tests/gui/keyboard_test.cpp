// Playing from the keyboard: arrow keys slide tiles as clicks do, and the focus stays on the board.
#include <QImage>
#include <QTimer>

#include "boardfixture.h"

namespace {

const TCells Centre = {1, 2, 3, 4, 0, 5, 6, 7, 8};
const TCells Corner = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const TCells OneStep = {1, 2, 3, 4, 5, 6, 7, 0, 8};

struct TKeyCase {
    TCells Board;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    TCells After;
    const char* Status;
};

TEST_F(TBoardTest, ArrowKeysSlideTheTileOnThatSideIntoTheEmptyCell) {
    const TKeyCase cases[] = {
        {Centre, Qt::Key_Up, Qt::NoModifier, {1, 2, 3, 4, 7, 5, 6, 0, 8}, "Move: 1"},
        {Centre, Qt::Key_Down, Qt::NoModifier, {1, 0, 3, 4, 2, 5, 6, 7, 8}, "Move: 1"},
        {Centre, Qt::Key_Left, Qt::NoModifier, {1, 2, 3, 4, 5, 0, 6, 7, 8}, "Move: 1"},
        {Centre, Qt::Key_Right, Qt::NoModifier, {1, 2, 3, 0, 4, 5, 6, 7, 8}, "Move: 1"},
        {Centre, Qt::Key_Up, Qt::KeypadModifier, {1, 2, 3, 4, 7, 5, 6, 0, 8}, "Move: 1"},
        {Corner, Qt::Key_Up, Qt::NoModifier, {3, 1, 2, 0, 4, 5, 6, 7, 8}, "Move: 1"},
        {Corner, Qt::Key_Left, Qt::NoModifier, {1, 0, 2, 3, 4, 5, 6, 7, 8}, "Move: 1"},
        {OneStep,
         Qt::Key_Left,
         Qt::NoModifier,
         {1, 2, 3, 4, 5, 6, 7, 8, 0},
         "Position solved in 1 move(s)."},
        // No tile on that side, or not a plain arrow: nothing moves.
        {Corner, Qt::Key_Down, Qt::NoModifier, Corner, "Move: 0"},
        {Corner, Qt::Key_Right, Qt::NoModifier, Corner, "Move: 0"},
        {Centre, Qt::Key_Up, Qt::ControlModifier, Centre, "Move: 0"},
        {Centre, Qt::Key_Up, Qt::ShiftModifier, Centre, "Move: 0"},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "blank " << TMove(c.Board).FindBlank() << ", key "
                                        << c.Key << ", modifiers " << c.Modifiers);
        SetBoard(c.Board);
        // Each key is handled once, wherever the focus stands: on a tile, or on nothing.
        for (const bool onTile : {true, false}) {
            SetBoard(c.Board);
            if (onTile) {
                Tile(*Form, Blank() == 0 ? 8 : 0)->setFocus();
            } else {
                Form->setFocus();
            }
            Press(c.Key, c.Modifiers);
            EXPECT_EQ(Board().Cells, c.After) << (onTile ? "focus on a tile" : "no tile focused");
            EXPECT_EQ(Status(), QString::fromLatin1(c.Status));
        }
    }
}

TEST_F(TBoardTest, FocusNeverRestsOnTheHiddenEmptyCell) {
    SetBoard(Centre);
    // The focused tile is the one that slides: the focus goes with it to its new cell.
    Tile(*Form, 7)->setFocus();
    Press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), Tile(*Form, 4));
    Press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Tile(*Form, 7));
    EXPECT_EQ(Board().Cells, Centre);
    // A click focuses the tile it moves, and the focus follows it too.
    Click(5);
    EXPECT_EQ(QApplication::focusWidget(), Tile(*Form, 4));
    // New games move the empty cell anywhere; the focus stays on a shown tile.
    for (int game = 0; game < 20; ++game) {
        Press(Qt::Key_N, Qt::ControlModifier);
        const auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_FALSE(focused->isHidden());
        EXPECT_EQ(focused->parentWidget()->objectName(), QStringLiteral("Panel3"));
    }
}

// Pixels of the highlight colour: the ring that marks the tile under the keyboard focus.
int HighlightPixels(QWidget* Tile) {
    const QImage shown = Tile->grab().toImage();
    const QRgb ring = Tile->palette().color(QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            count += shown.pixel(x, y) == ring ? 1 : 0;
        }
    }
    return count;
}

TEST_F(TBoardTest, TheTileUnderTheKeyboardFocusIsMarked) {
    SetBoard(Centre);
    Tile(*Form, 0)->setFocus();
    Press(Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), Tile(*Form, 0));
    EXPECT_GT(HighlightPixels(Tile(*Form, 0)), 4 * 80) << "a ring around the face";
    EXPECT_EQ(HighlightPixels(Tile(*Form, 1)), 0);
}

TEST_F(TBoardTest, ArrowKeysDuringAPlaybackMoveAndEndIt) {
    SetBoard(Centre);
    QTimer* timer = Form->findChild<QTimer*>(QStringLiteral("Timer1"));
    Action(*Form, "NSolve")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer->isActive(); }, 30000));
    Press(Qt::Key_Up);
    EXPECT_EQ(Board().Cells, TCells({1, 2, 3, 4, 7, 5, 6, 0, 8}));
    EXPECT_EQ(Status(), QStringLiteral("Move: 1"));
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(Action(*Form, "NNewGame")->isEnabled());
}

} // namespace
