// A search for a board of any width on a thread of its own: the window starts it, may break it
// at any moment, reads its counters whenever it likes and its answer once it has ended.
#pragma once

#include <atomic>
#include <vector>

#include "board.h"
#include "solve.h"
#include "thread.h"

class TBoardSolver final : public TThread {
public:
    // Threads: how many a long 4x4 search may share its work among, its own among them.
    explicit TBoardSolver(const TBoard& Start, int Threads = 1);
    // Breaks the search and waits for its end; the termination event runs meanwhile.
    ~TBoardSolver() override;

    // Ends the search within milliseconds; it then reports Broken. Any thread may call it.
    void Break();
    // The search's counters, written by the search only; read them at any time.
    const TSearchProgress& Progress() const { return Counters; }
    // The search's answer: read it in the termination event or once Finished.
    const TSearchResult& Result() const { return Answer; }
    // The boards after each slide of the answer, the last one the goal.
    std::vector<TBoard> Steps() const;

protected:
    void Execute() override;

private:
    const TBoard Start;
    const int Threads;
    std::atomic<bool> Stop{false};
    TSearchProgress Counters;
    TSearchResult Answer; // written by the search, before its end
};
