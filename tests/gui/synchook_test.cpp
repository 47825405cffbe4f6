// Workers' synchronous calls reaching the Qt event loop through the wake hook.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <new>
#include <thread>
#include <utility>

#include "runevents.h"
#include "testthread.h"
#include "thread.h"

namespace {

// Set on a thread to make its next allocation fail, as on a full heap.
thread_local bool FailNextAllocation = false;

} // namespace

void* operator new(std::size_t Size) {
    if (FailNextAllocation) {
        FailNextAllocation = false;
        throw std::bad_alloc();
    }
    // The allocator this one stands in front of: the library's, or a sanitizer's.
    static const auto next = reinterpret_cast<void* (*)(std::size_t)>(dlsym(RTLD_NEXT, "_Znwm"));
    return next(Size);
}

namespace {

using namespace std::chrono_literals;

// Once a worker has said it is about to call, it joins the queue within microseconds. The event
// loop does not run meanwhile.
void GiveItTimeToQueue(const std::atomic<bool>& Calling) {
    while (!Calling) {
        std::this_thread::yield();
    }
    std::this_thread::sleep_for(20ms);
}

// A method that opens a nested event loop, as a message box does, and waits there for a second
// worker: the nested loop must receive that worker's call, or it waits out its patience.
struct TNestedLoop {
    std::atomic<bool> Go{false};      // lets the second worker call
    std::atomic<bool> Calling{false}; // the second worker is about to call
    std::atomic<bool> SecondRan{false};
    bool SeenInside = false;
    TTestThread Second{[this](TTestThread& self) {
        while (!Go) {
            std::this_thread::yield();
        }
        Calling = true;
        self.Synchronize([this] { SecondRan = true; });
    }};

    // The first worker's call.
    void Nested() {
        QEventLoop nested;
        QTimer look;
        look.callOnTimeout([&] {
            if (SecondRan) {
                nested.quit();
            }
        });
        look.start(1);
        QTimer::singleShot(3000, &nested, &QEventLoop::quit); // its patience
        nested.exec();
        SeenInside = SecondRan;
    }
};

TEST(SyncHook, ANestedEventLoopInsideACallReceivesAnotherWorkersCall) {
    {
        SCOPED_TRACE("the second calls from inside the method");
        TNestedLoop nested;
        TTestThread first([&](TTestThread& self) {
            self.Synchronize([&] {
                nested.Go = true;
                nested.Second.Resume();
                nested.Nested();
            });
        });
        first.Resume();
        EXPECT_TRUE(RunEventsUntil([&] { return first.Finished() && nested.Second.Finished(); }));
        EXPECT_TRUE(nested.SeenInside) << "the nested loop waited out its patience";
    }
    {
        SCOPED_TRACE("both called while the main thread was busy");
        TNestedLoop nested;
        std::atomic<bool> firstCalling{false};
        TTestThread first([&](TTestThread& self) {
            firstCalling = true;
            self.Synchronize([&] { nested.Nested(); });
        });
        first.Resume();
        GiveItTimeToQueue(firstCalling);
        nested.Go = true;
        nested.Second.Resume();
        GiveItTimeToQueue(nested.Calling);
        EXPECT_TRUE(RunEventsUntil([&] { return first.Finished() && nested.Second.Finished(); }));
        EXPECT_TRUE(nested.SeenInside) << "the nested loop waited out its patience";
    }
    {
        SCOPED_TRACE("the second called while WaitFor slept, waiting for the first");
        TNestedLoop nested;
        TTestThread first([&](TTestThread& self) {
            // Served by WaitFor; takes up the wake this call may have posted before WaitFor began.
            self.Synchronize([] { QCoreApplication::processEvents(); });
            nested.Go = true;
            GiveItTimeToQueue(nested.Calling);
            self.Synchronize([&] { nested.Nested(); });
        });
        nested.Second.Resume();
        first.Resume();
        first.WaitFor();
        EXPECT_TRUE(nested.SeenInside) << "the nested loop waited out its patience";
    }
}

// Posting a wake allocates. When that fails, the call is withdrawn with the failure, and the next
// call's wake is still posted rather than taken for one under way.
TEST(SyncHook, AFailedPostDoesNotSilenceTheWakesAfterIt) {
    std::atomic<bool> failed{false};
    bool firstRan = false;
    bool nextRan = false;
    TTestThread thread([&](TTestThread& self) {
        const std::function<void()> first = [&] { firstRan = true; };
        FailNextAllocation = true;
        try {
            self.Synchronize(first);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        FailNextAllocation = false;
        self.Synchronize([&] { nextRan = true; });
    });
    thread.Resume();
    EXPECT_TRUE(RunEventsUntil([&] { return nextRan; })) << "the next call's wake was dropped";
    thread.WaitFor();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(firstRan);
}

} // namespace
