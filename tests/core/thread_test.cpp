// Tests of the worker thread: start once, termination, synchronous calls, the termination event.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "thread.h"
#include "wakecounter.h"

namespace {

// A thread whose body is a callable that receives the thread itself. A test's lambda can then ask
// for Terminated() or make a synchronous call without capturing the variable it is initialising.
class TTestThread final : public TThread {
public:
    explicit TTestThread(std::function<void(TTestThread&)> Body) : Body(std::move(Body)) {}
    // The wait belongs in this destructor. Once it returns, Body is destroyed and the virtual
    // Execute no longer resolves to this class, so a thread still running would have nothing valid
    // to call.
    ~TTestThread() override { WaitForEnd(); }

    using TThread::Synchronize;

private:
    void Execute() override { Body(*this); }

    std::function<void(TTestThread&)> Body;
};

class TThreadTest : public testing::Test {
protected:
    // Count is a running total, not the queue's present length: a test that has already drained
    // one call waits for 2 to catch the next.
    void WaitUntilQueued(int Count) { Wakes.WaitUntilQueued(Count); }
    int QueuedSoFar() { return Wakes.QueuedSoFar(); }

private:
    TWakeCounter Wakes;
};

TEST_F(TThreadTest, ResumeStartsTheBodyOnce) {
    std::atomic<int> runs{0};
    TTestThread thread([&](TTestThread&) { ++runs; });
    EXPECT_FALSE(thread.Finished());
    thread.Resume();
    // This Resume meets a started thread and the one after WaitFor a finished one. Neither may run
    // the body again, so runs stays at 1.
    thread.Resume();
    thread.WaitFor();
    thread.Resume();
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(runs.load(), 1);
    EXPECT_FALSE(thread.FatalException());
}

TEST_F(TThreadTest, SynchronizeRunsOnTheDrainingThreadAndReturnsAfterIt) {
    const auto main = std::this_thread::get_id();
    std::thread::id ranOn;
    int written = 0;
    int seenByBody = -1;
    TTestThread thread([&](TTestThread& self) {
        self.Synchronize([&] {
            ranOn = std::this_thread::get_id();
            written = 42;
        });
        // Reached only when Synchronize has returned. Reading 42 here, not 0, shows that the body
        // waited for the call to complete.
        seenByBody = written;
    });
    EXPECT_FALSE(TThread::CheckSynchronize());
    thread.Resume();
    // Draining before the call is queued would return false, as the check on the empty queue above
    // does, so the test waits for it first.
    WaitUntilQueued(1);
    EXPECT_TRUE(TThread::CheckSynchronize());
    WaitUntilQueued(2); // the termination event
    // The body is over, but its termination event is still queued, and the thread does not count
    // as finished until that has been served.
    EXPECT_FALSE(thread.Finished());
    EXPECT_TRUE(TThread::CheckSynchronize());
    thread.WaitFor();
    EXPECT_EQ(ranOn, main);
    EXPECT_EQ(seenByBody, 42);
    EXPECT_EQ(QueuedSoFar(), 2);
}

TEST_F(TThreadTest, SynchronizeFromOutsideTheBodyRunsDirectly) {
    TTestThread thread([](TTestThread&) {});
    bool ran = false;
    // The thread was never resumed and the caller is the test's own thread, so the call runs
    // inline and the queue count stays 0.
    thread.Synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(QueuedSoFar(), 0);
}

TEST_F(TThreadTest, OnTerminateRunsOnTheMainThreadBeforeTheThreadCountsAsFinished) {
    const auto main = std::this_thread::get_id();
    int calls = 0;
    TThread* sender = nullptr;
    bool finishedInHandler = true;
    std::thread::id ranOn;
    TTestThread thread([](TTestThread&) {});
    thread.OnTerminate = [&](TThread* Sender) {
        ++calls;
        sender = Sender;
        finishedInHandler = Sender->Finished();
        ranOn = std::this_thread::get_id();
    };
    thread.Resume();
    // Nothing here calls CheckSynchronize. The handler must run on this thread while WaitFor
    // blocks it, so WaitFor has to serve the queue itself.
    thread.WaitFor();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, &thread);
    EXPECT_FALSE(finishedInHandler);
    EXPECT_EQ(ranOn, main);
}

TEST_F(TThreadTest, TerminatedBeforeItsStartSkipsTheBodyButNotTheEvent) {
    std::atomic<int> runs{0};
    int events = 0;
    {
        TTestThread thread([&](TTestThread&) { ++runs; });
        thread.OnTerminate = [&](TThread*) { ++events; };
        thread.Terminate();
        EXPECT_TRUE(thread.Terminated());
        thread.Resume();
        thread.WaitFor();
        EXPECT_EQ(events, 1);
    }
    {
        // Never started: destruction starts it only to end it.
        TTestThread thread([&](TTestThread&) { ++runs; });
        thread.OnTerminate = [&](TThread*) { ++events; };
    }
    EXPECT_EQ(runs.load(), 0);
    // One event from each block: the first thread was resumed after Terminate, the second only
    // destroyed.
    EXPECT_EQ(events, 2);
}

TEST_F(TThreadTest, TerminateStopsARunningBody) {
    std::atomic<bool> running{false};
    TTestThread thread([&](TTestThread& self) {
        running = true;
        while (!self.Terminated()) {
            std::this_thread::yield();
        }
    });
    thread.Resume();
    // Without this wait Terminate could arrive before the body starts. The body would then be
    // skipped, and the test would say nothing about stopping a running one.
    while (!running) {
        std::this_thread::yield();
    }
    thread.Terminate();
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
}

TEST_F(TThreadTest, AnExceptionEscapingTheBodyIsKeptAndTheEventStillRuns) {
    std::string seen;
    TTestThread thread([](TTestThread&) { throw std::runtime_error("out of cells"); });
    thread.OnTerminate = [&](TThread* Sender) {
        try {
            // Rethrowing needs a non-null exception pointer, so the exception must be stored
            // before the event is raised.
            std::rethrow_exception(Sender->FatalException());
        } catch (const std::runtime_error& error) {
            seen = error.what();
        }
    };
    thread.Resume();
    thread.WaitFor();
    EXPECT_EQ(seen, "out of cells");
    EXPECT_TRUE(thread.FatalException());
}

TEST_F(TThreadTest, AnExceptionInASynchronousCallComesBackToTheBody) {
    bool caught = false;
    TTestThread thread([&](TTestThread& self) {
        try {
            // The lambda throws on the thread that drains the queue, yet the exception surfaces
            // here in the caller. Since the body catches it, FatalException stays empty.
            self.Synchronize([] { throw std::runtime_error("label gone"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    thread.Resume();
    thread.WaitFor();
    EXPECT_TRUE(caught);
    EXPECT_FALSE(thread.FatalException());
}

TEST_F(TThreadTest, WaitForServesOnlyItsOwnThreadsCalls) {
    bool firstRan = false;
    bool secondRan = false;
    TTestThread second([&](TTestThread& self) { self.Synchronize([&] { secondRan = true; }); });
    TTestThread first([&](TTestThread& self) { self.Synchronize([&] { firstRan = true; }); });
    second.Resume();
    // Makes sure that second's call is queued ahead of first's, so first.WaitFor has to pass over
    // an older entry that belongs to another thread.
    WaitUntilQueued(1);
    first.Resume();
    first.WaitFor();
    EXPECT_TRUE(firstRan);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(second.Finished());
    second.WaitFor();
    EXPECT_TRUE(secondRan);
}

TEST_F(TThreadTest, DestroyingAThreadBlockedInASynchronousCallServesIt) {
    bool ran = false;
    int events = 0;
    {
        TTestThread thread([&](TTestThread& self) {
            self.Synchronize([&] { ran = true; });
            while (!self.Terminated()) {
                std::this_thread::yield();
            }
        });
        thread.OnTerminate = [&](TThread*) { ++events; };
        thread.Resume();
        // The block ends while the body is stuck in Synchronize. The destructor must serve that
        // call and also request termination, or the loop after it would never end.
        WaitUntilQueued(1);
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(events, 1);
}

} // namespace
