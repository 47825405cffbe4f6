// Workers' synchronous calls reaching the Qt event loop through the wake hook.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>

#include "thread.h"

namespace {

class TWorker final : public TThread {
public:
    explicit TWorker(std::function<void(TWorker&)> Body) : Body(std::move(Body)) {}
    ~TWorker() override { WaitForEnd(); }

    using TThread::Synchronize;

private:
    void Execute() override { Body(*this); }

    std::function<void(TWorker&)> Body;
};

bool RunEventsUntil(const std::function<bool()>& Done) {
    QDeadlineTimer deadline(10000);
    while (!Done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return Done();
}

// A method that opens a nested event loop, as a message box does, and waits there for a second
// worker: the nested loop must receive that worker's call, or both wait for each other.
TEST(SyncHook, ANestedEventLoopInsideACallReceivesAnotherWorkersCall) {
    std::atomic<bool> secondRan{false};
    bool seenInNestedLoop = false;
    TWorker second([&](TWorker& self) { self.Synchronize([&] { secondRan = true; }); });
    TWorker first([&](TWorker& self) {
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
