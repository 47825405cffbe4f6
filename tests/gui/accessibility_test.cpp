// What a screen reader learns of the main window: tiles by number and place, the board in order.
#include <QAccessible>
#include <QFrame>
#include <QLabel>

#include <set>

#include "boardfixture.h"

namespace {

// Asks through Qt's accessibility interface, as a screen reader does, and not through the widget's
// own text. Qt keeps the interface, so nothing is deleted here.
QString Name(QObject* Object) {
    return QAccessible::queryAccessibleInterface(Object)->text(QAccessible::Name);
}

QString Description(QObject* Object) {
    return QAccessible::queryAccessibleInterface(Object)->text(QAccessible::Description);
}

// The board read row by row, the empty cell named.
QString Reading(const TCells& Cells) {
    QStringList rows;
    for (int r = 0; r < 3; ++r) {
        QStringList row;
        for (int c = 0; c < 3; ++c) {
            const int v = Cells[3 * r + c];
            row << (v == 0 ? QStringLiteral("空") : QString::number(v));
        }
        rows << row.join(QLatin1Char(' '));
    }
    return rows.join(QStringLiteral("，"));
}

class TAccessibilityTest : public TBoardTest {
public:
    QFrame* BoardPanel() { return Form->findChild<QFrame*>(QStringLiteral("Panel4")); }

    // The names a screen reader finds on the shown tiles, and each tile's place.
    void ExpectTilesNamed(const TCells& Cells) {
        // A set, so two tiles with the same name would leave fewer than the eight expected below.
        std::set<QString> names;
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(testing::Message() << "cell " << i);
            QPushButton* tile = Tile(*Form, i);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tile);
            // The empty cell still has its button, only hidden; its place is checked like that of
            // the others.
            EXPECT_EQ(face->state().invisible, Cells[i] == 0);
            EXPECT_EQ(face->role(), QAccessible::Button);
            // Rows and columns count from 1: cell 5 is row 5 / 3 + 1 = 2, column 5 % 3 + 1 = 3.
            EXPECT_EQ(Description(tile),
                      QStringLiteral("第%1行，第%2列").arg(i / 3 + 1).arg(i % 3 + 1));
            if (Cells[i] != 0) {
                EXPECT_EQ(Name(tile), QString::number(Cells[i]));
                names.insert(Name(tile));
            }
        }
        EXPECT_EQ(names.size(), 8u);
        EXPECT_EQ(Name(BoardPanel()), Reading(Cells));
    }
};

TEST_F(TAccessibilityTest, TilesAndTheBoardSayWhatTheyShowAfterEveryChange) {
    ExpectTilesNamed(Board().Cells);
    SetBoard({8, 7, 6, 5, 4, 3, 2, 1, 0});
    ExpectTilesNamed(Board().Cells);
    EXPECT_EQ(Name(BoardPanel()), QStringLiteral("8 7 6，5 4 3，2 1 空"));
    Click(7);
    ExpectTilesNamed({8, 7, 6, 5, 4, 3, 2, 0, 1});
    // Down moves the tile above the gap: the 4 goes from cell 4 to cell 7.
    Press(Qt::Key_Down);
    ExpectTilesNamed({8, 7, 6, 5, 0, 3, 2, 4, 1});
    Press(Qt::Key_N, Qt::ControlModifier);
    // A new game's order is not known beforehand, so the expected cells come from the board
    // itself.
    ExpectTilesNamed(Board().Cells);
}

TEST_F(TAccessibilityTest, PlaybackStepsRenameTheTiles) {
    SetBoard({1, 2, 3, 4, 5, 6, 0, 7, 8});
    Action(*Form, "NextMove")->trigger();
    // "1/2" is the state after the first of two steps: the 7 has slid from cell 7 to cell 6, and
    // the 8 is still to come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Status() == QStringLiteral("1/2"); }, 30000));
    ExpectTilesNamed({1, 2, 3, 4, 5, 6, 7, 0, 8});
}

} // namespace
