// The worker thread and the calls it hands to the main thread.
//
// How a call travels: each thread has one slot, since it makes one call at a time. The worker
// puts its method there and asks. If a serving side (a slice of CheckSynchronize, or WaitFor) is
// at the slot's door, having just answered that worker, it spins there and takes the call at
// once; otherwise the worker joins the end of one queue under one lock and, unless a serving side
// is between calls, calls the wake hook. Either way the worker spins on the slot for a short
// while and sleeps if the answer is slow. The serving side runs the method and answers through
// the same word, leaving the door open while it waits for the next call, or shut. Who owes a
// queued call its wake is the header's invariant, kept by TBetweenCalls::Out.
#include "thread.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

using TClock = std::chrono::steady_clock;
using TLock = std::unique_lock<std::mutex>;

// A slot's state. Only its worker asks, and only the side that owns the call answers, opens or
// shuts: the side that took the thread from the queue, or found the call at its door.
enum TSlotState : int {
    Shut,   // no call, and nobody at the door
    Open,   // no call; a serving side waits at the door and takes the next one
    Asked,  // a call waits; its worker spins
    Asleep, // a call waits; its worker sleeps on Ran
};

// The thread object whose body runs on the current thread, if any.
thread_local TThread* CurrentThread = nullptr;

// Spinning pays only where the other side runs on a core of its own; on a single core it would
// only keep the other side waiting.
bool MaySpin() {
    static const bool cores = [] {
#if defined(__linux__)
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) < 2) {
            return false;
        }
#endif
        return std::thread::hardware_concurrency() > 1;
    }();
    return cores;
}

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// While both sides run, a call goes over and its answer comes back within a microsecond or two;
// the margin covers a cache miss or an interrupt on the way.
constexpr auto HandOver = std::chrono::microseconds(30);
// A worker that slept takes some tens of microseconds to wake and call again.
constexpr auto WakeUp = std::chrono::microseconds(50);

// Spinning pays only while the other side runs at the same moment. Where other work takes the
// cores it seldom does, and a spin only delays the other side: after two spins in vain in a row,
// this thread's next waits sleep at once, doubling in number, until a spin pays again.
struct TBackoff {
    int Skips = 0; // waits left that sleep at once
    int Next = 0;  // waits to skip after the next spin in vain
};
thread_local TBackoff Backoff;

// Spins until Ready() holds, for up to Limit and not past Deadline; on one core, or while
// backing off, it only looks. A spin cut short by Deadline does not count towards a back-off.
template <class TReady>
bool SpinUntil(TReady Ready, std::chrono::microseconds Limit,
               TClock::time_point Deadline = TClock::time_point::max()) {
    if (Ready()) {
        Backoff.Next = 0;
        return true;
    }
    if (!MaySpin() || Backoff.Skips > 0) {
        Backoff.Skips -= Backoff.Skips > 0 ? 1 : 0;
        return false;
    }
    bool ready = false;
    const TClock::time_point now = TClock::now();
    const bool cut = Deadline - now < Limit;
    const TClock::time_point end = cut ? Deadline : now + Limit;
    do {
        for (int i = 0; i < 16 && !(ready = Ready()); ++i) {
            Relax();
        }
    } while (!ready && TClock::now() < end);
    if (ready || Ready()) {
        Backoff.Next = 0;
        return true;
    }
    if (!cut) {
        Backoff.Skips = Backoff.Next;
        Backoff.Next = std::min(std::max(Backoff.Next * 2, 1), 256);
    }
    return false;
}

} // namespace

// Shared by every thread object; function-local so it exists before any static thread does.
// Workers touch it only when nobody is at their door: the calls that follow each other closely
// go through the slots.
struct TSyncQueue {
    std::mutex Lock;
    TThread* Head = nullptr;         // threads whose call waits, first in first out; under Lock
    std::atomic<unsigned> Queued{0}; // threads in it, which a serving side at a door watches
    // Serving sides counted as between calls (TBetweenCalls), each raised and lowered by the side
    // itself: CheckSynchronize, and WaitFor, which may sleep on Changed.
    std::atomic<unsigned> Polling{0};
    std::atomic<unsigned> Sleepers{0};
    std::condition_variable Changed; // a call came for a sleeping WaitFor, or a thread finished
    std::condition_variable Ran;     // a call whose worker sleeps has run
    // Under Lock: shared, so that taking it under the lock copies no callable and cannot throw.
    std::shared_ptr<const std::function<void()>> WakeHook;
    std::uint64_t WakesAsked = 0;  // under Lock
    std::uint64_t PendingWake = 0; // under Lock: the number of the wake pending, 0 for none

    // Under Lock: the link to Thread (to the first when null), or to the end when not queued.
    TThread** Find(const TThread* Thread) {
        TThread** link = &Head;
        while (*link != nullptr && *link != Thread && Thread != nullptr) {
            link = &(*link)->NextQueued;
        }
        return link;
    }
    // Under Lock: Thread (the first when null) out of the queue; null when not there.
    TThread* Take(const TThread* Thread) {
        TThread** link = Find(Thread);
        TThread* taken = *link;
        if (taken != nullptr) {
            *link = std::exchange(taken->NextQueued, nullptr);
            Queued.store(Queued.load() - 1);
        }
        return taken;
    }
    // Under Lock: a thread not queued yet, at the end.
    void Append(TThread* Thread) {
        *Find(Thread) = Thread;
        Queued.store(Queued.load() + 1);
    }

    bool Between() const { return Polling.load() + Sleepers.load() > 0; }

    // With Held locked: calls the hook when the threads queued now have neither a wake nor a side
    // between calls. Returns with Held unlocked; never throws what the hook throws.
    void PassWake(TLock& Held) {
        if (Head == nullptr || Between() || PendingWake != 0 || !WakeHook) {
            Held.unlock();
            return;
        }
        const std::uint64_t wake = PendingWake = ++WakesAsked;
        const std::shared_ptr<const std::function<void()>> hook = WakeHook;
        Held.unlock();
        try {
            (*hook)();
        } catch (...) {
            Held.lock();
            // The calls queued wait for this wake alone, unless a CheckSynchronize began meanwhile
            // (it took them over) or a side counts now (it passes the wake on as it stops).
            bool asleep = false;
            if (PendingWake == wake) {
                PendingWake = 0;
                asleep = !Between() && Withdraw(std::current_exception());
            }
            Held.unlock();
            if (asleep) {
                Ran.notify_all();
            }
        }
    }

    // Under Lock: answers every queued call with Error, unrun; true when a worker sleeps on Ran.
    bool Withdraw(const std::exception_ptr& Error) {
        bool asleep = false;
        while (TThread* thread = Take(nullptr)) {
            thread->Slot.Error = Error;
            asleep = thread->Slot.State.exchange(Shut) == Asleep || asleep;
        }
        return asleep;
    }
};

namespace {

TSyncQueue& Queue() {
    static TSyncQueue queue;
    return queue;
}

} // namespace

// A serving side's count as between calls in Count (Polling or Sleepers): raised for as long as
// the guard lives, except while the side runs a method.
class TThread::TBetweenCalls {
public:
    explicit TBetweenCalls(std::atomic<unsigned>& Count) : Count(Count) { In(); }
    ~TBetweenCalls() {
        if (Counted) {
            TLock held(Queue().Lock, std::defer_lock);
            Out(held);
        }
    }
    TBetweenCalls(const TBetweenCalls&) = delete;
    TBetweenCalls& operator=(const TBetweenCalls&) = delete;

    void In() {
        Count.fetch_add(1);
        Counted = true;
    }
    // The one way out of counting, to run a method or to leave: passes the wake on to the calls
    // queued now. Held is the queue's lock, taken or not; it comes back unlocked.
    void Out(TLock& Held) {
        auto& queue = Queue();
        Count.fetch_sub(1);
        Counted = false;
        // Read after the count went down, as a worker reads the counts after it joined the queue:
        // of the two, at least one sees the other.
        if (!Held.owns_lock()) {
            if (queue.Queued.load() == 0) {
                return;
            }
            Held.lock();
        }
        queue.PassWake(Held);
    }

private:
    std::atomic<unsigned>& Count;
    bool Counted = false;
};

// Runs this thread's call, which the current thread owns, and answers it; then, until Deadline
// passes or (with Watch) other threads queue, waits at the door for its next call and serves
// that too. Called with Between out, returns with it in and the door shut: from then on this
// thread may be gone.
void TThread::ServeCalls(TClock::time_point Deadline, bool Watch, TBetweenCalls& Between) {
    auto& queue = Queue();
    const auto others = [&] { return Watch && queue.Queued.load() > 0; };
    for (bool stay = true;;) {
        try {
            (*Slot.Method)();
        } catch (...) {
            Slot.Error = std::current_exception();
        }
        Between.In();
        stay = stay && TClock::now() < Deadline && !others();
        const bool slept = Slot.State.exchange(stay ? Open : Shut) == Asleep;
        if (slept) {
            // The worker marked itself asleep under the lock: once the lock is free, it waits.
            { const std::lock_guard<std::mutex> held(queue.Lock); }
            queue.Ran.notify_all();
        }
        if (!stay) {
            return;
        }
        const bool asked = SpinUntil([&] { return Slot.State.load() >= Asked || others(); },
                                     slept ? WakeUp : HandOver, Deadline) &&
                           Slot.State.load() >= Asked;
        int open = Open;
        if (!asked && Slot.State.compare_exchange_strong(open, Shut)) {
            return;
        }
        // The call came, late or not: it is this side's now, and the last it serves when late.
        stay = asked;
        TLock unlocked(queue.Lock, std::defer_lock);
        Between.Out(unlocked);
    }
}

TThread::TThread() = default;

TThread::~TThread() {
    // Only a derived class that forgot WaitForEnd gets here with a running body; waiting is the
    // least harm then. A thread never started stays unstarted: Execute is gone already.
    if (Started && !Finished()) {
        Terminate();
        WaitFor();
    }
    if (Worker.joinable()) {
        Worker.join();
    }
}

void TThread::Resume() {
    if (Started) {
        return;
    }
    Started = true;
    Worker = std::thread(&TThread::Run, this);
}

void TThread::Terminate() {
    TerminateRequested.store(true);
}

bool TThread::Terminated() const {
    return TerminateRequested.load();
}

bool TThread::Finished() const {
    return Done.load();
}

void TThread::WaitFor() {
    auto& queue = Queue();
    TBetweenCalls between(queue.Sleepers);
    TLock held(queue.Lock);
    while (!Done.load()) {
        if (queue.Take(this) != nullptr) {
            between.Out(held);
            ServeCalls(TClock::time_point::max(), false, between);
            held.lock();
        } else {
            queue.Changed.wait(held, [&] { return Done.load() || *queue.Find(this) != nullptr; });
        }
    }
}

std::exception_ptr TThread::FatalException() const {
    std::lock_guard<std::mutex> held(Queue().Lock);
    return Fatal;
}

void TThread::SetWakeHook(std::function<void()> Hook) {
    auto hook = Hook ? std::make_shared<const std::function<void()>>(std::move(Hook)) : nullptr;
    auto& queue = Queue();
    TLock held(queue.Lock);
    // A wake asked of the hook before is no wake of this one.
    queue.WakeHook.swap(hook);
    queue.PendingWake = 0;
    queue.PassWake(held);
}

bool TThread::CheckSynchronize(std::chrono::microseconds Serve) {
    auto& queue = Queue();
    TBetweenCalls between(queue.Polling);
    TLock held(queue.Lock);
    queue.PendingWake = 0; // this side takes over what the wake was for
    // Without a slice, the threads queued now, one call each.
    const bool slice = Serve > Serve.zero();
    const TClock::time_point deadline = TClock::now() + Serve;
    unsigned left = slice ? ~0u : queue.Queued.load();
    TThread* thread = queue.Take(nullptr);
    const bool served = thread != nullptr;
    while (thread != nullptr) {
        between.Out(held);
        thread->ServeCalls(deadline, true, between);
        held.lock();
        thread = --left > 0 && (!slice || TClock::now() < deadline) ? queue.Take(nullptr) : nullptr;
    }
    return served;
}

void TThread::Synchronize(const std::function<void()>& Method) {
    if (CurrentThread != this) {
        Method();
        return;
    }
    auto& queue = Queue();
    Slot.Method = &Method;
    int open = Open;
    bool between = Slot.State.compare_exchange_strong(open, Asked);
    if (!between) {
        // Shut: nobody owns the slot but this worker.
        Slot.State.store(Asked);
        TLock held(queue.Lock);
        queue.Append(this);
        // Counts read under the lock: no serving side can take this thread and leave meanwhile.
        between = queue.Between();
        const bool sleepers = queue.Sleepers.load() > 0;
        // A failed wake answers this call with the failure, through the slot.
        queue.PassWake(held);
        if (sleepers) {
            queue.Changed.notify_all();
        }
    }
    const auto answered = [this] { return Slot.State.load() < Asked; };
    // After a wake the main thread may be busy elsewhere for long; but when it was only running
    // another call, or idle, the answer often comes sooner than a sleep and a wake here take.
    if (!SpinUntil(answered, between ? HandOver : WakeUp)) {
        TLock held(queue.Lock);
        int asked = Asked;
        if (Slot.State.compare_exchange_strong(asked, Asleep)) {
            queue.Ran.wait(held, answered);
        }
    }
    if (Slot.Error) {
        std::rethrow_exception(std::exchange(Slot.Error, nullptr));
    }
}

void TThread::WaitForEnd() {
    Terminate();
    Resume();
    WaitFor();
}

void TThread::DoTerminate() {
    Synchronize([this] {
        if (OnTerminate) {
            OnTerminate(this);
        }
    });
}

void TThread::Run() {
    CurrentThread = this;
    std::exception_ptr fatal;
    if (!Terminated()) {
        try {
            Execute();
        } catch (...) {
            fatal = std::current_exception();
        }
    }
    {
        std::lock_guard<std::mutex> held(Queue().Lock);
        Fatal = fatal;
    }
    try {
        DoTerminate();
    } catch (...) {
        std::lock_guard<std::mutex> held(Queue().Lock);
        if (!Fatal) {
            Fatal = std::current_exception();
        }
    }
    // A serving side may still wait at the door for a next call; once it has shut it, it
    // touches this object no more, and whoever waits for the end may destroy it.
    while (Slot.State.load() == Open) {
        std::this_thread::yield();
    }
    std::lock_guard<std::mutex> held(Queue().Lock);
    Done.store(true);
    Queue().Changed.notify_all();
}
