// Workers' synchronous calls reaching the Qt event loop through the wake hook.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>

#include "runevents.h"
#include "testthread.h"
#include "thread.h"

namespace {

// A method that opens a nested event loop, as a message box does, and waits there for a second
// worker: the nested loop must receive that worker's call, or both wait for each other.
TEST(SyncHook, ANestedEventLoopInsideACallReceivesAnotherWorkersCall) {
    std::atomic<bool> secondRan{false};
    bool seenInNestedLoop = false;
    TTestThread second([&](TTestThread& self) { self.Synchronize([&] { secondRan = true; }); });
    TTestThread first([&](TTestThread& self) {
        self.Synchronize([&] {
            second.Resume();
            QEventLoop nested;
            QTimer look;
            look.callOnTimeout([&] {
                if (secondRan) {
                    nested.quit();
                }
            });
            look.start(1);
            QTimer::singleShot(3000, &nested, &QEventLoop::quit); // its patience
            nested.exec();
            seenInNestedLoop = secondRan;
        });
    });
    first.Resume();
    EXPECT_TRUE(RunEventsUntil([&] { return first.Finished() && second.Finished(); }));
    EXPECT_TRUE(seenInNestedLoop) << "the nested loop waited out its patience";
}

} // namespace
