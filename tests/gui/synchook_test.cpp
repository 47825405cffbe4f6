// Workers' synchronous calls reaching the Qt event loop through the wake hook.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <new>

#include "nestedloop.h"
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

// Qt's event loop, nested as a message box's is.
struct TQtLoop {
    template <class TDone> void Nested(TDone Done) {
        QEventLoop nested;
        QTimer look;
        look.callOnTimeout([&] {
            if (Done()) {
                nested.quit();
            }
        });
        look.start(1);
        QTimer::singleShot(3000, &nested, &QEventLoop::quit); // its patience
        nested.exec();
    }
    void TakeUpWakes() { QCoreApplication::processEvents(); }
    bool RunUntil(const std::function<bool()>& Done) { return RunEventsUntil(Done); }
};

TEST(SyncHook, ANestedEventLoopInsideACallReceivesAnotherWorkersCall) {
    ExpectTheNestedLoopToServeTheSecondCall<TQtLoop>();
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
