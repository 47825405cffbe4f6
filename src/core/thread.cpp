// The worker thread and the queue of calls it hands to the main thread.
//
// How a call travels: the worker puts it, held on its own stack, at the end of one list under
// one lock. If a serving thread is between calls (a slice of CheckSynchronize, or WaitFor), that
// side takes it within a spin; otherwise the worker calls the wake hook. The worker then spins
// on its call's state for a short while and sleeps if the answer is slow. The serving side runs
// the method, answers, and spins on the count of queued calls for the next one; while a method
// runs it does not count as between calls, so a nested event loop gets the wakes it needs. A
// serving side that leaves with calls still queued wakes the loop for them.
#include "thread.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

using TClock = std::chrono::steady_clock;
using TLock = std::unique_lock<std::mutex>;

enum class TCallState { Waiting, Sleeping, Ran };

// One synchronous call, living on the stack of the worker that waits for it.
struct TSyncCall {
    TThread* Owner = nullptr;
    const std::function<void()>* Method = nullptr;
    TSyncCall* Next = nullptr; // written under the queue lock
    std::exception_ptr Error;  // written by the serving thread before the state becomes Ran
    // Written by the worker (Sleeping, under the queue lock) and by the serving thread (Ran).
    std::atomic<TCallState> State{TCallState::Waiting};
};

// Shared by every thread object; function-local so it exists before any static thread does.
// What both sides touch on every call comes first and shares one cache line with the lock:
// packed, a hand-over moves one line between the cores instead of several.
struct alignas(64) TSyncQueue {
    // First in, first out; written by workers (append) and serving threads (take) under Lock.
    TSyncCall* Head = nullptr;
    // Calls in the list, which serving threads spin on; written under Lock by the same.
    std::atomic<unsigned> Queued{0};
    // Slices of CheckSynchronize and WaitFors between two calls, which take the next one without
    // a wake: each raises its count before it answers, and lowers it under Lock when it takes a
    // call or leaves.
    std::atomic<std::uint16_t> Polling{0};
    std::atomic<std::uint16_t> Waiters{0};
    std::mutex Lock;
    std::condition_variable Changed; // a call came for a WaitFor, or a thread finished
    std::condition_variable Ran;     // a call whose worker sleeps has run
    std::function<void()> WakeHook;  // written by the main thread under Lock

    // The link to the first call that Match accepts, or to the end of the list.
    template <class TMatch> TSyncCall** Find(TMatch Match) {
        TSyncCall** link = &Head;
        while (*link != nullptr && !Match(*link)) {
            link = &(*link)->Next;
        }
        return link;
    }

    void Append(TSyncCall* Call) {
        *Find([](const TSyncCall*) { return false; }) = Call;
        // Only written under Lock: a store, where a read-modify-write would hold the line longer.
        Queued.store(Queued.load(std::memory_order_relaxed) + 1);
    }

    // The first call that Match accepts, out of the list; null when none.
    template <class TMatch> TSyncCall* Take(TMatch Match) {
        TSyncCall** link = Find(Match);
        TSyncCall* call = *link;
        if (call != nullptr) {
            *link = call->Next;
            Queued.store(Queued.load(std::memory_order_relaxed) - 1);
        }
        return call;
    }

    bool Between() const { return Polling.load() + Waiters.load() > 0; }

    // Unlocks Held and calls the hook, when there is one.
    void Wake(TLock& Held) {
        std::function<void()> hook = WakeHook;
        Held.unlock();
        if (hook) {
            hook();
        }
    }
};

// Matches the calls of Owner, or every call when Owner is null.
auto Of(const TThread* Owner) {
    return [Owner](const TSyncCall* Call) { return Owner == nullptr || Call->Owner == Owner; };
}

TSyncQueue& Queue() {
    static TSyncQueue queue;
    return queue;
}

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

// Runs a taken call and answers its worker, raising Count first: the worker's next call then
// finds its serving side between calls. Returns whether the worker had gone to sleep. From the
// answer on, the call may be gone with its worker's frame.
bool RunCall(TSyncCall& Call, std::atomic<std::uint16_t>& Count) {
    try {
        (*Call.Method)();
    } catch (...) {
        Call.Error = std::current_exception();
    }
    Count.fetch_add(1);
    if (Call.State.exchange(TCallState::Ran, std::memory_order_acq_rel) != TCallState::Sleeping) {
        return false;
    }
    // The worker marked itself asleep under the lock: once the lock is free, it waits.
    { const std::lock_guard<std::mutex> held(Queue().Lock); }
    Queue().Ran.notify_all();
    return true;
}

// Runs Call (taken under Held), then the calls of Owner (of any thread when null) that come
// within a spin of each other, until Deadline passes or Ended holds. Returns with Held locked and
// Count raised: between calls.
template <class TEnded>
void ServeBackToBack(TLock& Held, TSyncCall* Call, const TThread* Owner,
                     std::atomic<std::uint16_t>& Count, TClock::time_point Deadline, TEnded Ended) {
    auto& queue = Queue();
    while (Call != nullptr) {
        // What stays queued now is others' when serving one thread, none when serving all.
        const unsigned others = Owner != nullptr ? queue.Queued.load() : 0;
        Held.unlock();
        const bool slept = RunCall(*Call, Count);
        // The lock is taken within the spin: a worker may still hold it for a moment.
        const bool next =
            TClock::now() < Deadline && !Ended() &&
            SpinUntil([&] { return (queue.Queued.load() != others || Ended()) && Held.try_lock(); },
                      slept ? WakeUp : HandOver, Deadline);
        if (!Held.owns_lock()) {
            Held.lock();
        }
        Call = next ? queue.Take(Of(Owner)) : nullptr;
        if (Call != nullptr) {
            Count.fetch_sub(1);
        }
    }
}

// Leaving a serving loop, with Held locked: wakes the loop for calls that nobody between calls
// will take.
void Leave(TLock& Held) {
    auto& queue = Queue();
    if (queue.Head != nullptr && !queue.Between()) {
        queue.Wake(Held);
    }
}

} // namespace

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
    const auto ended = [this] { return Done.load(); };
    queue.Waiters.fetch_add(1);
    TLock held(queue.Lock);
    while (!ended()) {
        if (TSyncCall* call = queue.Take(Of(this))) {
            queue.Waiters.fetch_sub(1);
            ServeBackToBack(held, call, this, queue.Waiters, TClock::time_point::max(), ended);
        } else {
            queue.Changed.wait(held, [&] { return ended() || *queue.Find(Of(this)) != nullptr; });
        }
    }
    queue.Waiters.fetch_sub(1);
    Leave(held);
}

std::exception_ptr TThread::FatalException() const {
    std::lock_guard<std::mutex> held(Queue().Lock);
    return Fatal;
}

void TThread::SetWakeHook(std::function<void()> Hook) {
    std::lock_guard<std::mutex> held(Queue().Lock);
    Queue().WakeHook = std::move(Hook);
}

bool TThread::CheckSynchronize(std::chrono::microseconds Serve) {
    auto& queue = Queue();
    TLock held(queue.Lock);
    TSyncCall* call = queue.Take(Of(nullptr));
    if (call == nullptr) {
        return false;
    }
    if (Serve > Serve.zero()) {
        ServeBackToBack(held, call, nullptr, queue.Polling, TClock::now() + Serve,
                        [] { return false; });
        queue.Polling.fetch_sub(1);
    } else {
        // The calls queued now, not those their workers queue next.
        for (unsigned left = queue.Queued.load(); call != nullptr; --left) {
            held.unlock();
            RunCall(*call, queue.Polling);
            held.lock();
            queue.Polling.fetch_sub(1);
            call = left > 0 ? queue.Take(Of(nullptr)) : nullptr;
        }
    }
    Leave(held);
    return true;
}

void TThread::Synchronize(const std::function<void()>& Method) {
    if (CurrentThread != this) {
        Method();
        return;
    }
    auto& queue = Queue();
    TSyncCall call;
    call.Owner = this;
    call.Method = &Method;
    TLock held(queue.Lock);
    // Under the lock no serving side can leave: the counts hold until the call is queued, and
    // queued last, the call finds the lock free when a spinning serving side comes for it.
    const bool waiters = queue.Waiters.load() > 0;
    const bool between = waiters || queue.Polling.load() > 0;
    queue.Append(&call);
    if (between) {
        held.unlock();
        if (waiters) {
            queue.Changed.notify_all();
        }
    } else {
        try {
            queue.Wake(held);
        } catch (...) {
            // The call must not outlive this frame in the queue; if it is taken already, it runs
            // now, and its answer is what counts.
            if (!held.owns_lock()) {
                held.lock();
            }
            if (queue.Take([&call](const TSyncCall* Each) { return Each == &call; })) {
                throw;
            }
            held.unlock();
        }
    }
    const auto ran = [&call] {
        return call.State.load(std::memory_order_acquire) == TCallState::Ran;
    };
    // After a wake the main thread may be busy elsewhere for long; but when it was only running
    // another call, or idle, the answer often comes sooner than a sleep and a wake here take.
    if (!SpinUntil(ran, between ? HandOver : WakeUp)) {
        held.lock();
        TCallState waiting = TCallState::Waiting;
        if (call.State.compare_exchange_strong(waiting, TCallState::Sleeping)) {
            queue.Ran.wait(held, ran);
        }
    }
    if (call.Error) {
        std::rethrow_exception(call.Error);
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
    std::lock_guard<std::mutex> held(Queue().Lock);
    Done.store(true);
    Queue().Changed.notify_all();
}
