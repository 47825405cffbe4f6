// Tests of the worker thread: start once, termination, synchronous calls, the termination event.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <mutex>
#include <new>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include "fakeeventloop.h"
#include "nestedloop.h"
#include "testthread.h"
#include "thread.h"
#include "wakecounter.h"

namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int BackToBack = 500; // sanitizers slow every hand-over
#else
constexpr int BackToBack = 3000;
#endif

// Waits for another thread to make Done hold; false when it did not within ten seconds.
template <class TDone> bool WaitUntil(TDone Done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!Done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    return Done();
}

class TThreadTest : public testing::Test {
protected:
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
    thread.Resume();
    thread.WaitFor();
    thread.Resume();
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
        seenByBody = written;
    });
    EXPECT_FALSE(TThread::CheckSynchronize());
    thread.Resume();
    WaitUntilQueued(1);
    EXPECT_TRUE(TThread::CheckSynchronize());
    WaitUntilQueued(2); // the termination event
    EXPECT_FALSE(thread.Finished());
    EXPECT_TRUE(TThread::CheckSynchronize());
    thread.WaitFor();
    EXPECT_EQ(ranOn, main);
    EXPECT_EQ(seenByBody, 42);
}

TEST_F(TThreadTest, SynchronizeFromOutsideTheBodyRunsDirectly) {
    TTestThread thread([](TTestThread&) {});
    bool ran = false;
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
    EXPECT_EQ(events, 2);
}

TEST_F(TThreadTest, TerminateStopsARunningBody) {
    std::atomic<bool> running{false};
    std::atomic<bool> stopped{false};
    bool stoppedAtEvent = false;
    TTestThread thread([&](TTestThread& self) {
        running = true;
        while (!self.Terminated()) {
            std::this_thread::yield();
        }
        stopped = true;
    });
    thread.OnTerminate = [&](TThread*) { stoppedAtEvent = stopped; };
    thread.Resume();
    ASSERT_TRUE(WaitUntil([&] { return running.load(); }));
    thread.Terminate();
    thread.WaitFor();
    EXPECT_TRUE(stoppedAtEvent) << "the event ran before the body had stopped";
}

TEST_F(TThreadTest, AnExceptionEscapingTheBodyIsKeptAndTheEventStillRuns) {
    std::string seen;
    TTestThread thread([](TTestThread&) { throw std::runtime_error("out of cells"); });
    thread.OnTerminate = [&](TThread* Sender) {
        try {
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
        WaitUntilQueued(1);
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(events, 1);
}

// Calls made back to back from one worker, every fifth of which throws: the order the main
// thread ran them in, the errors that came back, and how often the worker found its call not yet
// run when Synchronize returned.
struct TCallLog {
    std::vector<int> Ran;    // written by the serving thread, read by the worker after its call
    std::vector<int> Caught; // written by the worker
    int Early = 0;           // written by the worker
    std::atomic<bool> Ended{false};

    static bool Throws(int Call) { return Call % 5 == 4; }

    std::function<void(TTestThread&)> Body(int Count) {
        return [this, Count](TTestThread& self) {
            for (int i = 0; i < Count; ++i) {
                try {
                    self.Synchronize([this, i] {
                        Ran.push_back(i);
                        if (Throws(i)) {
                            throw i;
                        }
                    });
                } catch (int call) {
                    Caught.push_back(call);
                }
                Early += Ran.size() == static_cast<std::size_t>(i) + 1 ? 0 : 1;
            }
        };
    }

    void Expect(int Count) const {
        std::vector<int> expected(static_cast<std::size_t>(Count));
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(Ran, expected) << "each call once, in the order made";
        std::vector<int> thrown;
        std::copy_if(expected.begin(), expected.end(), std::back_inserter(thrown), Throws);
        EXPECT_EQ(Caught, thrown) << "each error back to the call that threw it";
        EXPECT_EQ(Early, 0) << "the worker went on before its call had run";
        EXPECT_TRUE(Ended);
    }
};

struct TServing {
    const char* Name;
    std::function<void(TTestThread&, TCallLog&)> Serve;
};

TEST(TThreadCalls, BackToBackCallsRunInOrderOnceEachBeforeTheWorkerGoesOn) {
    const TServing servings[] = {
        {"event loop slices",
         [](TTestThread& Thread, TCallLog& Log) {
             TFakeEventLoop loop(1ms);
             Thread.Resume();
             EXPECT_TRUE(loop.RunUntil([&] { return Log.Ended.load(); }));
             Thread.WaitFor();
         }},
        {"WaitFor",
         [](TTestThread& Thread, TCallLog&) {
             Thread.Resume();
             Thread.WaitFor();
         }},
        {"polling without a slice",
         [](TTestThread& Thread, TCallLog& Log) {
             Thread.Resume();
             while (!Log.Ended) {
                 if (!TThread::CheckSynchronize()) {
                     std::this_thread::yield();
                 }
             }
             Thread.WaitFor();
         }},
    };
    for (const TServing& serving : servings) {
        SCOPED_TRACE(serving.Name);
        TCallLog log;
        TTestThread thread(log.Body(BackToBack));
        thread.OnTerminate = [&](TThread*) { log.Ended = true; };
        serving.Serve(thread, log);
        log.Expect(BackToBack);
    }
}

TEST(TThreadCalls, TwoWorkersAreBothServedAndAWaitForLeavesTheOthersWakeStanding) {
    {
        SCOPED_TRACE("both served by the event loop");
        TFakeEventLoop loop(1ms);
        TCallLog first;
        TCallLog second;
        TTestThread one(first.Body(BackToBack));
        TTestThread two(second.Body(BackToBack));
        one.OnTerminate = [&](TThread*) { first.Ended = true; };
        two.OnTerminate = [&](TThread*) { second.Ended = true; };
        one.Resume();
        two.Resume();
        EXPECT_TRUE(loop.RunUntil([&] { return first.Ended && second.Ended; }));
        one.WaitFor();
        two.WaitFor();
        first.Expect(BackToBack);
        second.Expect(BackToBack);
    }
    {
        // The second worker queues its first call while the main thread waits for the first
        // worker, which serves only its own: the second's wake must still be there afterwards.
        SCOPED_TRACE("one waited for, the other served later");
        TFakeEventLoop loop(1ms);
        TCallLog first;
        TCallLog second;
        std::atomic<bool> secondStarted{false};
        TTestThread two([&](TTestThread& self) {
            secondStarted = true;
            second.Body(BackToBack)(self);
        });
        TTestThread one([&](TTestThread& self) {
            while (!secondStarted) {
                std::this_thread::yield();
            }
            first.Body(BackToBack)(self);
        });
        one.OnTerminate = [&](TThread*) { first.Ended = true; };
        two.OnTerminate = [&](TThread*) { second.Ended = true; };
        two.Resume();
        one.Resume();
        one.WaitFor();
        first.Expect(BackToBack);
        EXPECT_TRUE(second.Ran.empty()) << "WaitFor served another thread's calls";
        EXPECT_TRUE(loop.RunUntil([&] { return second.Ended.load(); }));
        two.WaitFor();
        second.Expect(BackToBack);
    }
}

TEST(TThreadCalls, AMainThreadBusyElsewhereServesEveryCallLater) {
    TFakeEventLoop loop(200us);
    TCallLog log;
    TTestThread thread(log.Body(BackToBack));
    thread.OnTerminate = [&](TThread*) { log.Ended = true; };
    thread.Resume();
    // Busy for a while before the first call is served: the worker stays in it.
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(log.Ran.empty());
    // Then busy between short slices: every call still gets its turn, none is lost.
    for (int slices = 0; !log.Ended; ++slices) {
        ASSERT_TRUE(loop.ServeOnce()) << "a call queued with no wake left for it";
        if (slices % 8 == 0) {
            std::this_thread::sleep_for(1ms);
        }
    }
    thread.WaitFor();
    log.Expect(BackToBack);
}

// A call queued while a method runs on the main thread, as the slice runs out: the serving side
// does not count as between calls then, so the call asks its own wake.
TEST(TThreadCalls, ACallQueuedAsASliceRunsOutStillGetsServed) {
    TFakeEventLoop loop(1ms);
    std::atomic<bool> secondRan{false};
    TTestThread second([&](TTestThread& self) { self.Synchronize([&] { secondRan = true; }); });
    TTestThread first([&](TTestThread& self) {
        self.Synchronize([&] {
            second.Resume();
            std::this_thread::sleep_for(20ms); // the second call queues; the slice runs out
        });
        // No termination event yet: its wake would serve the second call as well.
        while (!secondRan && !self.Terminated()) {
            std::this_thread::yield();
        }
    });
    first.Resume();
    EXPECT_TRUE(loop.RunUntil([&] { return secondRan.load(); }, 2s));
    first.Terminate();
    first.WaitFor();
    second.WaitFor();
}

// The stand-in event loop, nested as a message box's would be: one slice serves what a wake is
// for.
struct TFakeLoop {
    TFakeEventLoop Loop{1ms};

    template <class TDone> void Nested(TDone) { Loop.ServeOnce(2s); }
    void TakeUpWakes() { Loop.ServeOnce(0ms); }
    template <class TDone> bool RunUntil(TDone Done) { return Loop.RunUntil(Done); }
};

TEST(TThreadCalls, ANestedLoopInsideACallGetsTheWakeOfACallQueuedBeforeIt) {
    ExpectTheNestedLoopToServeTheSecondCall<TFakeLoop>();
}

// A call queued while WaitFor sleeps, waiting for another thread that makes no call after it, has
// no wake of its own: WaitFor asks for it as it leaves. If that wake fails, WaitFor still returns
// and the call is withdrawn with the failure, so its worker goes on.
TEST(TThreadCalls, AWaitForLeavesAWakeForACallQueuedWhileItSlept) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the wake fails" : "the wake is posted");
        TFakeEventLoop loop(1ms);
        std::atomic<bool> go{false};
        std::atomic<bool> calling{false};
        int ran = 0;
        std::atomic<bool> withdrawn{false};
        TTestThread second([&](TTestThread& self) {
            WaitUntil([&] { return go.load(); });
            calling = true;
            try {
                self.Synchronize([&] { ++ran; });
            } catch (const std::bad_alloc&) {
                withdrawn = true;
                self.Synchronize([&] { ++ran; });
            }
        });
        TTestThread first(
            [&](TTestThread& self) {
                // Served by WaitFor; takes up the wake this call may have asked before WaitFor
                // began.
                self.Synchronize([&] {
                    loop.ServeOnce(0ms);
                    if (fails) {
                        loop.FailNextWake();
                    }
                });
                go = true;
                GiveItTimeToQueue(calling);
            },
            TTestThread::Quiet);
        second.Resume();
        first.Resume();
        EXPECT_NO_THROW(first.WaitFor());
        EXPECT_TRUE(loop.RunUntil([&] { return ran > 0; }, 2s)) << "no wake for the queued call";
        second.WaitFor();
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(withdrawn.load(), fails);
    }
}

// The wake hook may fail (it allocates). A call not yet taken then leaves the queue with the
// failure, since its frame is gone once Synchronize has thrown; a call taken already runs, and its
// answer is what counts. Either way the next call gets its wake.
TEST(TThreadCalls, AWakeHookThatThrowsLeavesNoCallBehind) {
    {
        SCOPED_TRACE("thrown before the call was taken");
        TFakeEventLoop loop(1ms);
        loop.FailNextWake();
        std::atomic<bool> failed{false};
        std::atomic<bool> goOn{false};
        int ranLate = 0;
        bool nextRan = false;
        TTestThread thread([&](TTestThread& self) {
            try {
                self.Synchronize([&] { ++ranLate; });
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            WaitUntil([&] { return goOn.load(); });
            self.Synchronize([&] { nextRan = true; });
        });
        thread.Resume();
        ASSERT_TRUE(WaitUntil([&] { return failed.load(); }));
        EXPECT_FALSE(TThread::CheckSynchronize()) << "a call left from a frame that is gone";
        goOn = true;
        EXPECT_TRUE(loop.RunUntil([&] { return nextRan; }, 2s)) << "no wake after the failed one";
        thread.WaitFor();
        EXPECT_EQ(ranLate, 0);
    }
    {
        SCOPED_TRACE("thrown after the call was taken");
        std::atomic<bool> hooked{false};
        std::atomic<bool> taken{false};
        TThread::SetWakeHook([&] {
            if (!hooked.exchange(true)) {
                WaitUntil([&] { return taken.load(); });
                throw std::bad_alloc();
            }
        });
        int ran = 0;
        bool threw = false;
        TTestThread thread([&](TTestThread& self) {
            try {
                self.Synchronize([&] {
                    ++ran;
                    taken = true;
                });
            } catch (const std::bad_alloc&) {
                threw = true;
            }
        });
        thread.Resume();
        ASSERT_TRUE(WaitUntil([&] { return hooked.load(); }));
        EXPECT_TRUE(TThread::CheckSynchronize());
        thread.WaitFor();
        TThread::SetWakeHook({});
        EXPECT_EQ(ran, 1);
        EXPECT_FALSE(threw) << "the call ran, yet its Synchronize threw";
    }
}

// A hook whose copy throws (it allocates) is never copied while the queue is locked: it wakes,
// and the call is served once.
TEST(TThreadCalls, AWakeHookWhoseCopyThrowsStillWakes) {
    struct TCopyFails {
        std::atomic<int>* Wakes;
        const std::atomic<bool>* Armed;
        TCopyFails(std::atomic<int>* Wakes, const std::atomic<bool>* Armed)
            : Wakes(Wakes), Armed(Armed) {}
        TCopyFails(const TCopyFails& Other) : Wakes(Other.Wakes), Armed(Other.Armed) {
            if (*Armed) {
                throw std::bad_alloc();
            }
        }
        TCopyFails& operator=(const TCopyFails&) = delete;
        void operator()() const { ++*Wakes; }
    };
    std::atomic<int> wakes{0};
    std::atomic<bool> armed{false};
    TThread::SetWakeHook(TCopyFails(&wakes, &armed));
    armed = true;
    int ran = 0;
    std::atomic<bool> threw{false};
    const std::function<void()> call = [&] { ++ran; }; // outlives the worker's frame
    TTestThread thread([&](TTestThread& self) {
        try {
            self.Synchronize(call);
        } catch (...) {
            threw = true;
        }
    });
    thread.Resume();
    ASSERT_TRUE(WaitUntil([&] { return wakes > 0 || threw; }));
    armed = false;
    EXPECT_TRUE(TThread::CheckSynchronize());
    thread.WaitFor();
    TThread::SetWakeHook({});
    EXPECT_FALSE(threw);
    EXPECT_EQ(ran, 1);
}

// A serving side that has answered a worker may wait a moment for its next call. Whoever destroys
// the thread as soon as it has finished must not pull the object from under it: ThreadSanitizer
// sees the free race with that side's reads, whatever the timing.
TEST(TThreadCalls, AThreadDestroyedElsewhereAsItFinishesIsNotTouchedAfterwards) {
    TFakeEventLoop loop(1ms);
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> calls{0};
        auto* thread = new TTestThread([&](TTestThread& self) {
            for (int i = 0; i < 50; ++i) {
                self.Synchronize([&] { ++calls; });
            }
        });
        std::atomic<bool> resumed{false};
        std::atomic<bool> destroyed{false};
        std::thread owner([&] {
            while (!resumed || !thread->Finished()) {
            }
            delete thread;
            destroyed = true;
        });
        thread->Resume();
        resumed = true;
        EXPECT_TRUE(loop.RunUntil([&] { return destroyed.load(); }));
        owner.join();
        EXPECT_EQ(calls.load(), 50);
    }
}

TEST(TThreadCalls, TerminationWhileCallsComeBackToBack) {
    {
        SCOPED_TRACE("requested inside a call, as the break button does");
        TFakeEventLoop loop(1ms);
        int served = 0;
        int returned = 0;
        std::vector<int> servedAtEvent;
        TTestThread thread([&](TTestThread& self) {
            while (!self.Terminated()) {
                self.Synchronize([&] {
                    if (++served == 100) {
                        self.Terminate();
                    }
                });
                ++returned;
            }
        });
        thread.OnTerminate = [&](TThread*) { servedAtEvent.push_back(served); };
        thread.Resume();
        EXPECT_TRUE(loop.RunUntil([&] { return !servedAtEvent.empty(); }));
        thread.WaitFor();
        EXPECT_EQ(served, 100);
        EXPECT_EQ(returned, 100);
        EXPECT_EQ(servedAtEvent, std::vector<int>{100}) << "one event, after the last call";
    }
    {
        SCOPED_TRACE("requested between slices, then destroyed with a call queued");
        TFakeEventLoop loop(200us);
        std::atomic<int> served{0};
        std::atomic<int> returned{0};
        int servedAtRequest = 0;
        int events = 0;
        {
            TTestThread thread([&](TTestThread& self) {
                while (!self.Terminated()) {
                    self.Synchronize([&] { ++served; });
                    ++returned;
                }
            });
            thread.OnTerminate = [&](TThread*) { ++events; };
            thread.Resume();
            EXPECT_TRUE(loop.RunUntil([&] { return served >= 50; }));
            thread.Terminate();
            servedAtRequest = served;
        }
        EXPECT_EQ(events, 1);
        EXPECT_EQ(served.load(), returned.load()) << "every call made ran once and returned";
        EXPECT_LE(served.load(), servedAtRequest + 1) << "at most the call under way";
    }
}

} // namespace
