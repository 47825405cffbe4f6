// Work done in order on a thread of its own, so that whoever hands it in never waits for it: the
// files the game keeps are read and written there.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TJobQueue final {
public:
    TJobQueue();
    // Runs the jobs handed in, up to Patience for them all; a job still stuck then (a file on a
    // hung disk) is left to finish on its own, so the end of the program never waits for it.
    ~TJobQueue();
    TJobQueue(const TJobQueue&) = delete;
    TJobQueue& operator=(const TJobQueue&) = delete;

    // Any thread; the job runs after every job handed in before it. A job that throws ends
    // there; the jobs after it still run.
    void Add(std::function<void()> Job);
    // Waits up to Wait until every job handed in so far has run; true when they all have.
    bool Drain(std::chrono::milliseconds Wait);

    static constexpr std::chrono::milliseconds Patience{400};

private:
    // Shared with the thread, which may outlive the queue when a job hangs.
    struct TState {
        std::mutex Lock;
        std::condition_variable Changed;
        std::deque<std::function<void()>> Jobs; // under Lock
        bool Busy = false;                      // a job runs; under Lock
        bool Quit = false;                      // under Lock
    };
    static void Work(std::shared_ptr<TState> State);

    std::shared_ptr<TState> State;
    std::thread Worker;
};
