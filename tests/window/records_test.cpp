// The records window as the window manager shows it: after a win refreshes it, every column is
// whole and none is scrolled out of sight, in English, whose names are the longer.
#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTranslator>

#include <vector>

#include "formprobe.h"
#include "mainform.h"
#include "xwindows.h"

namespace {

// Wins a 5x5 game in one click while the records window is already open, then measures the table's
// first row. The translator is installed before the form is built, and size 5 is chosen before the
// 25 cells are set. The checks wait until the refreshed text shows in the table.
TEST(RecordsOnScreen, AWinsRefreshLeavesEveryColumnWhole) {
    ASSERT_NE(XConnection(), nullptr) << "this test needs the xcb platform";
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(QStringLiteral(":/i18n/mosaro_en.qm")));
    QCoreApplication::installTranslator(&catalogue);
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.findChild<QAction*>(QStringLiteral("NSize5"))->trigger();
    form.findChild<QAction*>(QStringLiteral("NRecords"))->trigger();
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    (void)SettledGeometry(*grid->window());

    std::vector<int> cells;
    for (int tile = 1; tile < 25; ++tile) {
        cells.push_back(tile);
    }
    // Index 23 becomes the gap and pushes 24 to index 24, giving 1..23, 0, 24. Button25 shows cell
    // 24, so clicking it slides 24 left into the gap and solves the board.
    cells.insert(cells.begin() + 23, 0);
    TForm1Probe::SetBoard(form, TBoard::FromCells(5, cells).value());
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button25")), Qt::LeftButton);
    ASSERT_TRUE(TForm1Probe::Game(form).Won());
    ASSERT_TRUE(WaitFor([&] { return grid->item(0, 1)->text() == QStringLiteral("1"); }, 5000));
    // The text can change before pending layout and scroll events have run, so they get time to
    // finish.
    QTest::qWait(200);
    // A maximum of 0 leaves no sideways scroll range.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "a column is out of sight";
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0) << "the table is scrolled sideways";
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QRect place = grid->visualItemRect(grid->item(0, column));
        EXPECT_TRUE(grid->viewport()->rect().contains(place)) << "column " << column << " cut";
    }
    QCoreApplication::removeTranslator(&catalogue);
}

} // namespace
