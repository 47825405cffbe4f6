// A method with a nested event loop, as a message box opens, and a second worker's call that must
// reach that loop: shared by the tests of the stand-in event loop and of Qt's.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "testthread.h"

// Once a worker has said it is about to call, it joins the queue within microseconds. Nothing is
// served meanwhile.
inline void GiveItTimeToQueue(const std::atomic<bool>& Calling) {
    while (!Calling) {
        std::this_thread::yield();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// TLoop is the test's event loop: Nested(Done) opens a nested loop until Done holds or its
// patience is out, TakeUpWakes() serves the wakes posted so far, RunUntil(Done) runs the loop
// until Done holds and is false when that took too long.
template <class TLoop> struct TNestedLoop {
    TLoop Loop;
    std::atomic<bool> Go{false};      // lets the second worker call
    std::atomic<bool> Calling{false}; // the second worker is about to call
    std::atomic<bool> SecondRan{false};
    bool RanInside = false; // the second call ran inside the nested loop
    TTestThread Second{[this](TTestThread& self) {
        while (!Go) {
            std::this_thread::yield();
        }
        Calling = true;
        self.Synchronize([this] { SecondRan = true; });
    }};

    // The first worker's call.
    void Nested() {
        Loop.Nested([this] { return SecondRan.load(); });
        RanInside = SecondRan;
    }
};

// Every order in which the second call can come to wait for the nested loop.
template <class TLoop> void ExpectTheNestedLoopToServeTheSecondCall() {
    {
        SCOPED_TRACE("the second calls from inside the method");
        TNestedLoop<TLoop> nested;
        TTestThread first([&](TTestThread& self) {
            self.Synchronize([&] {
                nested.Go = true;
                nested.Second.Resume();
                nested.Nested();
            });
        });
        first.Resume();
        EXPECT_TRUE(
            nested.Loop.RunUntil([&] { return first.Finished() && nested.Second.Finished(); }));
        EXPECT_TRUE(nested.RanInside) << "the nested loop waited out its patience";
    }
    {
        SCOPED_TRACE("both called while the main thread was busy: one wake for both");
        TNestedLoop<TLoop> nested;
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
        EXPECT_TRUE(
            nested.Loop.RunUntil([&] { return first.Finished() && nested.Second.Finished(); }));
        EXPECT_TRUE(nested.RanInside) << "the nested loop waited out its patience";
    }
    {
        SCOPED_TRACE("the second called while WaitFor slept, waiting for the first");
        TNestedLoop<TLoop> nested;
        TTestThread first([&](TTestThread& self) {
            // Served by WaitFor; takes up the wake this call may have asked before WaitFor began.
            self.Synchronize([&] { nested.Loop.TakeUpWakes(); });
            nested.Go = true;
            GiveItTimeToQueue(nested.Calling);
            self.Synchronize([&] { nested.Nested(); });
        });
        nested.Second.Resume();
        first.Resume();
        first.WaitFor();
        EXPECT_TRUE(nested.RanInside) << "the nested loop waited out its patience";
    }
}
