// Counts the synchronous calls that workers queue, so a test can act while a worker waits in one.
#pragma once

#include <condition_variable>
#include <mutex>

#include "thread.h"

class TWakeCounter {
public:
    TWakeCounter() {
        TThread::SetWakeHook([this] {
            std::lock_guard<std::mutex> held(Lock);
            ++Queued;
            Changed.notify_all();
        });
    }
    ~TWakeCounter() { TThread::SetWakeHook({}); }
    TWakeCounter(const TWakeCounter&) = delete;
    TWakeCounter& operator=(const TWakeCounter&) = delete;

    void WaitUntilQueued(int Count) {
        std::unique_lock<std::mutex> held(Lock);
        Changed.wait(held, [&] { return Queued >= Count; });
    }

    int QueuedSoFar() {
        std::lock_guard<std::mutex> held(Lock);
        return Queued;
    }

private:
    std::mutex Lock;
    std::condition_variable Changed;
    int Queued = 0;
};
