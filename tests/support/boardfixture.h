// Helpers for window tests: a shown main window and its widgets found by objectName.
#pragma once

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "mainform.h"
#include "moves.h"

inline QPushButton* Tile(TForm1& Form, int Cell) {
    return Form.findChild<QPushButton*>(QStringLiteral("Button%1").arg(Cell + 1));
}

inline QAction* Action(TForm1& Form, const char* Name) {
    return Form.findChild<QAction*>(QLatin1String(Name));
}

inline int VisibleTiles(TForm1& Form) {
    int visible = 0;
    for (int i = 0; i < 9; ++i) {
        visible += Tile(Form, i)->isVisible() ? 1 : 0;
    }
    return visible;
}

// Inversions among the tiles: even exactly for the boards that can reach the goal.
inline int Inversions(const TCells& Cells) {
    int count = 0;
    for (int i = 0; i < 9; ++i) {
        for (int j = i + 1; j < 9; ++j) {
            count += Cells[i] != 0 && Cells[j] != 0 && Cells[i] > Cells[j] ? 1 : 0;
        }
    }
    return count;
}

class TBoardTest : public testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm1>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        // Shortcuts reach only the active window.
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void Click(int Cell) { QTest::mouseClick(Tile(*Form, Cell), Qt::LeftButton); }

    std::unique_ptr<TForm1> Form;
};
