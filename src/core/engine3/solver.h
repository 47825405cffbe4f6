// The solver thread: best-first search from one position to the goal, with progress and a result.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "caption.h"
#include "moves.h"
#include "thread.h"

class TSearchLists;

class TSolver final : public TThread {
public:
    TSolver();
    ~TSolver() override;

    // Takes a copy of the cells only: the search starts at depth 0 with no parent.
    void SetStart(const TMove& Position);
    // Discards the result (Status 1) and ends the thread, serving its synchronous calls; the
    // termination event may run meanwhile. Calling it again does nothing more.
    void EndThread();

    // 0 solved, 1 not solved, 2 break. Written by the main thread (construction, EndThread) and by
    // the search; the search's final write and EndThread's mark share StatusLock.
    std::atomic<std::uint8_t> Status{1};
    bool ShowProgress = false; // written by the main thread before Resume
    // Written by the search at its end; the main thread reads it in OnTerminate or afterwards.
    std::vector<std::unique_ptr<TMove>> Solution;
    TCaption* EvaluatedLabel = nullptr; // written by the main thread before Resume; not owned
    TCaption* ToGoLabel = nullptr;      // likewise

protected:
    void Execute() override;
    void DoTerminate() override;

private:
    void Solve();
    std::uint8_t FinalStatus(bool GoalFirst);
    void UpdateProgress(std::size_t ToGo, std::size_t Evaluated);

    std::unique_ptr<TMove> Start; // written by the main thread before Resume; the search takes it
    std::mutex StatusLock;
    bool Discarded = false; // written by the main thread in EndThread, under StatusLock
    bool Searched = false;  // written by the solver thread
    // The search's memory, lent by the last solver that the creating thread destroyed. Written by
    // the main thread before Resume and after the thread has ended, by the solver thread between.
    std::unique_ptr<TSearchLists> Lists;
};
