// The tests' window into the main window's state: the board, the status text, the solver.
#pragma once

#include <QLabel>
#include <QString>

#include <memory>

#include "boardsolver.h"
#include "boardview.h"
#include "mainform.h"
#include "moves.h"
#include "solver.h"

class TForm1Probe {
public:
    static TMove Board(const TForm1& Form) { return TMove(ToEngineCells(Form.Game.Board())); }
    static int Blank(const TForm1& Form) { return Form.Game.Blank(); }
    static const TGame& Game(const TForm1& Form) { return Form.Game; }
    // The cells as the tiles show them, on 3x3.
    static TCells Drawn(const TForm1& Form) { return ToEngineCells(DrawnBoard(Form)); }
    static const TBoard& DrawnBoard(const TForm1& Form) { return Form.Board->Drawn(); }
    static QString StatusText(const TForm1& Form) { return Form.SimpleText->text(); }
    static const TSolver* Solver(const TForm1& Form) { return Form.Solver.get(); }
    static const TBoardSolver* BoardSolver(const TForm1& Form) { return Form.BoardSolver.get(); }
    static bool SolutionReady(const TForm1& Form) { return Form.SolutionReady; }
    // Starts a game on the given board, as if a new game had ended there.
    static void SetBoard(TForm1& Form, const TCells& Cells) {
        Form.StartGame(FromEngineCells(Cells));
    }
    static void SetBoard(TForm1& Form, const TBoard& Board) { Form.StartGame(Board); }
};
