// Helpers for window tests: a shown main window and its widgets found by objectName.
#pragma once

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>

#include "formprobe.h"
#include "mainform.h"
#include "moves.h"
#include "recordsfile.h"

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
public:
    void SetUp() override {
        // Each test starts as a first run does: no unfinished game kept from another.
        QFile::remove(TRecordsFile::GamesPath());
        Form = std::make_unique<TForm1>();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        // Shortcuts reach only the active window.
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void Click(int Cell) { QTest::mouseClick(Tile(*Form, Cell), Qt::LeftButton); }

    // A key typed as the player types it: to the focused widget of whichever window is active,
    // never making a window active for it.
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) {
            target = QApplication::activeWindow();
        }
        ASSERT_NE(target, nullptr) << "no window has the keyboard";
        QTest::keyClick(target, Key, Modifiers);
    }

    TMove Board() const { return TForm1Probe::Board(*Form); }
    int Blank() const { return TForm1Probe::Blank(*Form); }
    QString Status() const { return TForm1Probe::StatusText(*Form); }
    const TSolver* CurrentSolver() const { return TForm1Probe::Solver(*Form); }
    bool SolutionReady() const { return TForm1Probe::SolutionReady(*Form); }
    void SetBoard(const TCells& Cells) { TForm1Probe::SetBoard(*Form, Cells); }

    std::unique_ptr<TForm1> Form;
};

// Readable failures: a QString as its text.
inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}
