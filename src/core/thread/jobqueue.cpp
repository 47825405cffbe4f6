// The job thread: one job at a time, in the order handed in.
#include "jobqueue.h"

#include <utility>

TJobQueue::TJobQueue() : State(std::make_shared<TState>()), Worker(Work, State) {}

TJobQueue::~TJobQueue() {
    const bool done = Drain(Patience);
    {
        const std::lock_guard<std::mutex> hold(State->Lock);
        State->Quit = true;
    }
    State->Changed.notify_all();
    if (done) {
        Worker.join();
    } else {
        Worker.detach();
    }
}

void TJobQueue::Add(std::function<void()> Job) {
    {
        const std::lock_guard<std::mutex> hold(State->Lock);
        State->Jobs.push_back(std::move(Job));
    }
    State->Changed.notify_all();
}

bool TJobQueue::Drain(std::chrono::milliseconds Wait) {
    std::unique_lock<std::mutex> hold(State->Lock);
    return State->Changed.wait_for(hold, Wait, [&] { return State->Jobs.empty() && !State->Busy; });
}

void TJobQueue::Work(std::shared_ptr<TState> State) {
    std::unique_lock<std::mutex> hold(State->Lock);
    for (;;) {
        State->Changed.wait(hold, [&] { return State->Quit || !State->Jobs.empty(); });
        if (State->Jobs.empty()) {
            return;
        }
        std::function<void()> job = std::move(State->Jobs.front());
        State->Jobs.pop_front();
        State->Busy = true;
        hold.unlock();
        try {
            job();
        } catch (...) {
            // A job's failure is its own to report; the queue goes on with the next.
        }
        job = nullptr;
        hold.lock();
        State->Busy = false;
        State->Changed.notify_all();
    }
}
