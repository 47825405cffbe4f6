// The board solver's thread: one SolveBoard call with the solver's break flag and counters.
#include "boardsolver.h"

#include <chrono>
#include <thread>

TBoardSolver::TBoardSolver(const TBoard& Start, int Threads) : Start(Start), Threads(Threads) {}

TBoardSolver::~TBoardSolver() {
    Break();
    WaitForEnd();
}

void TBoardSolver::Break() {
    Stop.store(true);
    Terminate();
}

std::vector<TBoard> TBoardSolver::Steps() const {
    return BoardsAfter(Start, Answer.Cells);
}

void TBoardSolver::Execute() {
    // Tables still being loaded or built: wait for them, but not past a break.
    if (Start.Width() > 3) {
        while (!TPatternStore::Ready()) {
            if (Stop.load()) {
                Answer.Status = TSearchStatus::Broken;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    TSolveOptions options;
    options.Break = &Stop;
    options.Progress = &Counters;
    options.Threads = Threads;
    Answer = SolveBoard(Start, options);
}
