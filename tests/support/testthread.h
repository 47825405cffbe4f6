// A worker whose body a test writes in place, with the synchronous call open to that body.
#pragma once

#include <functional>
#include <utility>

#include "thread.h"

class TTestThread final : public TThread {
public:
    // Quiet: no termination event, so whoever waits for the end serves no call of it.
    enum TEnd { Event, Quiet };

    explicit TTestThread(std::function<void(TTestThread&)> Body, TEnd End = Event)
        : Body(std::move(Body)), End(End) {}
    ~TTestThread() override { WaitForEnd(); }

    using TThread::Synchronize;

protected:
    void DoTerminate() override {
        if (End == Event) {
            TThread::DoTerminate();
        }
    }

private:
    void Execute() override { Body(*this); }

    std::function<void(TTestThread&)> Body;
    const TEnd End;
};
