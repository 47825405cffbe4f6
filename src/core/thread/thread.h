// A worker thread that starts on request, stops on a flag and runs calls on the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <thread>

// The "main thread" is whichever thread drains the synchronous calls: CheckSynchronize in the
// event loop, or WaitFor while it waits for one thread. No Qt here; the GUI wakes its event loop
// through the hook. Calls that follow each other closely are handed over by spinning, not by
// sleeping and waking, wherever a second core lets both sides run at once.
//
// A call that no serving side is waiting for joins a queue. What keeps it from starving: while a
// call is queued, a wake is pending (the hook was called, and no CheckSynchronize has begun since)
// or a serving side counts as between calls. A side counts from the moment it begins until it
// leaves, except while it runs a method, so a nested event loop inside a method gets the wakes it
// needs; every way out of counting goes through one function, which calls the hook when calls are
// queued, no other side counts and no wake is pending.
class TThread {
public:
    using TNotifyEvent = std::function<void(TThread* Sender)>;

    TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // A derived class ends its thread in its own destructor (WaitForEnd): by the time this one
    // runs, the derived part that Execute works on is gone.
    virtual ~TThread();

    void Resume();
    void Terminate();
    bool Terminated() const;
    bool Finished() const;
    // Waits until the thread has finished, running its synchronous calls (and only its own).
    void WaitFor();
    // The main thread's handler after the body ended; written by the main thread before Resume.
    TNotifyEvent OnTerminate;
    std::exception_ptr FatalException() const;

    // Wakes the main thread, which then calls CheckSynchronize: a wake is pending from the hook's
    // call until a CheckSynchronize begins, and the hook is not called again meanwhile. Called
    // with no lock held, by a worker that queued its call or by a serving side as it stops
    // counting as between calls; setting a hook asks it at once for the calls queued now.
    // When the hook throws, no wake is pending: the calls still queued that it was for (a calling
    // worker's own too) are withdrawn unrun, and each one's Synchronize throws what the hook
    // threw; a call already taken runs, and its answer is what counts. The exception goes nowhere
    // else: WaitFor and CheckSynchronize never throw it.
    static void SetWakeHook(std::function<void()> Hook);
    // Runs the calls queued now; true when there was one. With Serve, goes on taking the calls
    // that follow back to back for up to that long, then leaves the rest to the wake hook: an
    // event loop keeps its frames while a worker calls without pause.
    static bool CheckSynchronize(std::chrono::microseconds Serve = {});

protected:
    virtual void Execute() = 0;
    // From the thread: runs Method on the main thread and returns once it has run; an exception
    // that Method throws comes back here. From any other thread: runs Method directly.
    void Synchronize(const std::function<void()>& Method);
    void WaitForEnd();
    // On the ending thread, once the body has run or been skipped: runs OnTerminate on the main
    // thread and waits for it.
    virtual void DoTerminate();

private:
    friend struct TSyncQueue;
    class TBetweenCalls; // a serving side's count as between calls; see thread.cpp
    void Run();
    void ServeCalls(std::chrono::steady_clock::time_point Deadline, bool Watch,
                    TBetweenCalls& Between);

    // This thread's call to the main thread: one at a time, since Synchronize waits for it. Both
    // sides touch it on every call, so it has a cache line to itself.
    struct alignas(64) TCallSlot {
        std::atomic<int> State{0};                     // see thread.cpp
        const std::function<void()>* Method = nullptr; // by the worker, then it asks
        std::exception_ptr Error;                      // by the side that answers, before that
    } Slot;
    TThread* NextQueued = nullptr; // the queue's link, under its lock

    std::thread Worker;                          // written by the main thread in Resume
    bool Started = false;                        // written by the main thread in Resume
    std::atomic<bool> TerminateRequested{false}; // set by any thread, read by the body
    std::atomic<bool> Done{false};               // written by the worker once OnTerminate has run
    std::exception_ptr Fatal;                    // written by the worker under the queue lock
};
