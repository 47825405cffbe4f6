// A worker whose body a test writes in place, with the synchronous call open to that body.
#pragma once

#include <functional>
#include <utility>

#include "thread.h"

class TTestThread final : public TThread {
public:
    explicit TTestThread(std::function<void(TTestThread&)> Body) : Body(std::move(Body)) {}
    ~TTestThread() override { WaitForEnd(); }

    using TThread::Synchronize;

private:
    void Execute() override { Body(*this); }

    std::function<void(TTestThread&)> Body;
};
