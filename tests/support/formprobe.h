// The tests' window into the main window's state: the board, the status text, the solver.
#pragma once

#include <QLabel>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>

#include <memory>

#include "boardsolver.h"
#include "boardview.h"
#include "mainform.h"
#include "moves.h"
#include "solvejob.h"
#include "solver.h"

class TForm1Probe {
public:
    static const TGame& Game(const TForm1& Form) { return Form.Session->Game(); }
    static TMove Board(const TForm1& Form) { return TMove(ToEngineCells(Game(Form).Board())); }
    static int Blank(const TForm1& Form) { return Game(Form).Blank(); }
    // The cells as the tiles show them, on 3x3.
    static TCells Drawn(const TForm1& Form) { return ToEngineCells(DrawnBoard(Form)); }
    static const TBoard& DrawnBoard(const TForm1& Form) { return Form.Board->Drawn(); }
    static QString StatusText(const TForm1& Form) {
        return Form.findChild<QLabel*>(QStringLiteral("SimpleText"))->text();
    }
    static const TSolver* Solver(const TForm1& Form) {
        const TSolveJob* job = Form.Session->CurrentSolve();
        return job ? job->Engine() : nullptr;
    }
    static const TBoardSolver* BoardSolver(const TForm1& Form) {
        const TSolveJob* job = Form.Session->CurrentSolve();
        return job ? job->Search() : nullptr;
    }
    static bool SolutionReady(const TForm1& Form) { return Form.Session->SolutionReady(); }
    // The window's clock, which the game's times are on.
    static TMilliseconds Now(TForm1& Form) { return Form.Now(); }
    static bool Drawing(const TForm1& Form) { return Form.Session->Drawing(); }
    // Waits for a new game's start drawn on its thread (a 4x4 level's) to be on the board.
    static bool StartDrawn(TForm1& Form) {
        return QTest::qWaitFor([&] { return !Form.Session->Drawing(); }, 30000);
    }
    // The records files read and written as the window asked, and their word on screen.
    static void SettleFiles(TForm1& Form) {
        EXPECT_TRUE(Form.Session->SettleFiles(std::chrono::seconds(5)));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Starts a game on the given board, as if a new game had ended there.
    static void SetBoard(TForm1& Form, const TCells& Cells) {
        SetBoard(Form, FromEngineCells(Cells));
    }
    static void SetBoard(TForm1& Form, const TBoard& Board) {
        Form.Session->StartFrom(Board, Form.Session->View(Form.Now()).Level, Form.Now());
        Form.Refresh();
    }
};
