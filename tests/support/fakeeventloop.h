// Stands in for the GUI's event loop where there is no Qt: one wake pending at a time, and each
// wake serves the synchronous calls for a slice, as the GUI's hook does.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "thread.h"

class TFakeEventLoop {
public:
    explicit TFakeEventLoop(std::chrono::microseconds Slice) : Slice(Slice) {
        TThread::SetWakeHook([this] {
            if (FailNext.exchange(false)) {
                throw std::bad_alloc();
            }
            std::lock_guard<std::mutex> held(Lock);
            Posted = true;
            Changed.notify_one();
        });
    }
    // Only once no worker can call the hook any more: after they have all finished.
    ~TFakeEventLoop() { TThread::SetWakeHook({}); }
    TFakeEventLoop(const TFakeEventLoop&) = delete;
    TFakeEventLoop& operator=(const TFakeEventLoop&) = delete;

    // The next wake fails to post, as a post that cannot allocate does.
    void FailNextWake() { FailNext = true; }

    // Waits up to Patience for a wake without taking it; false when none came.
    bool Woken(std::chrono::milliseconds Patience = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> held(Lock);
        return Changed.wait_for(held, Patience, [this] { return Posted; });
    }

    // Waits up to Patience for a wake, then serves one slice; false when no wake came.
    bool ServeOnce(std::chrono::milliseconds Patience = std::chrono::seconds(10)) {
        {
            std::unique_lock<std::mutex> held(Lock);
            if (!Changed.wait_for(held, Patience, [this] { return Posted; })) {
                return false;
            }
            Posted = false;
        }
        TThread::CheckSynchronize(Slice);
        return true;
    }

    // Serves until Done() holds; false when the calls stopped coming for Patience before that.
    template <class TDone>
    bool RunUntil(TDone Done, std::chrono::milliseconds Patience = std::chrono::seconds(10)) {
        const std::chrono::milliseconds poll(1);
        std::chrono::milliseconds idle(0);
        while (!Done()) {
            idle = ServeOnce(poll) ? std::chrono::milliseconds(0) : idle + poll;
            if (idle >= Patience) {
                return Done();
            }
        }
        return true;
    }

private:
    const std::chrono::microseconds Slice;
    std::mutex Lock;
    std::condition_variable Changed;
    bool Posted = false;               // written by workers (the hook) and the serving thread
    std::atomic<bool> FailNext{false}; // set by the test, taken by the hook
};
