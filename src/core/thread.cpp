// The worker thread and the queue of calls it hands to the main thread.
#include "thread.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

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
    std::exception_ptr Error; // written by the serving thread before the state becomes Ran
    // Queued without a wake, since a serving thread was to take it. Written under the queue lock
    // by the worker, and by the serving thread that wakes for it after all.
    bool Unwoken = false;
    // Written by the worker (Sleeping, under the queue lock) and by the serving thread (Ran).
    std::atomic<TCallState> State{TCallState::Waiting};
};

// Whose calls a serving thread takes: one thread's, or with AnyThread every thread's.
using TOwner = const void*;
const char AnyThreadMark = 0;
const TOwner AnyThread = &AnyThreadMark;
// The mailbox's word: a thread or a method, with a mark in the low bits that their alignment
// leaves free; 0 when closed.
using TWord = std::uintptr_t;
constexpr TWord Closed = 0;
constexpr TWord AsleepMark = 1; // on a method: its worker sleeps until the answer
constexpr TWord FailedMark = 2; // on a thread: the method it put in threw
static_assert(alignof(TThread) > FailedMark && alignof(std::function<void()>) > FailedMark);

TWord Word(const void* Address) {
    return reinterpret_cast<TWord>(Address);
}

// Where a serving thread that has just answered a worker takes that worker's next call straight
// from it, past the queue and its lock: one word carries the method there and the answer back.
struct alignas(64) TMailbox {
    // Closed; the worker it is open for; the method that worker put in, marked while the worker
    // sleeps; or that worker marked failed, until the worker has taken the error and closed it.
    // Opened, answered and closed by a serving thread; filled and marked by the worker.
    std::atomic<TWord> State{Closed};
    std::exception_ptr Error; // written by the serving thread before it marks a failure
};

// Shared by every thread object; function-local so it exists before any static thread does.
struct TSyncQueue {
    std::mutex Lock;
    std::condition_variable Queued; // a call was queued or a thread finished
    std::condition_variable Ran;    // a call whose worker sleeps has run
    std::vector<TSyncCall*> Calls;  // written by workers (push) and serving threads (take)
    std::function<void()> WakeHook; // written by the main thread
    // Whose calls the threads serving now take without a wake, one entry each. Written by the
    // serving threads under the lock.
    std::vector<TOwner> Servers;
    // Calls queued so far: a hint for a spinning serving thread, which then looks under the
    // lock. Written by workers, after they let the lock go.
    std::atomic<unsigned> Pushes{0};
    TMailbox Mailbox;
};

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

// One thread's spin before it sleeps, for an answer that comes within Limit when both sides run
// at once. A single spin in vain may be a hiccup (the other side's core taken for a moment); a
// second one in a row makes the next few waits, doubling in number, sleep at once, until a spin
// pays again: where the other side seldom runs at the same moment (cores busy with other work),
// spinning soon costs next to nothing.
class TSpin {
public:
    explicit constexpr TSpin(std::chrono::nanoseconds Limit) : Limit(Limit) {}

    // Spins until Ready() holds, for no longer than the limit nor past Deadline; on a single
    // core, or while skipping, it only looks once.
    template <class TReady>
    bool Until(TReady Ready, TClock::time_point Deadline = TClock::time_point::max()) {
        if (Ready()) {
            Backoff = 0;
            return true;
        }
        if (!MaySpin() || Skips > 0) {
            Skips -= Skips > 0 ? 1 : 0;
            return Ready();
        }
        const TClock::time_point start = TClock::now();
        const bool cut = Deadline - start < Limit;
        const TClock::time_point end = cut ? Deadline : start + Limit;
        bool ready = false;
        while (!ready) {
            for (int i = 0; i < 16 && !(ready = Ready()); ++i) {
                Relax();
            }
            if (!ready && TClock::now() >= end) {
                ready = Ready();
                break;
            }
        }
        if (ready) {
            Backoff = 0;
        } else if (!cut) {
            Skips = Backoff;
            Backoff = std::clamp(Backoff * 2, 1, MaxBackoff);
        }
        return ready;
    }

private:
    static constexpr int MaxBackoff = 256;
    std::chrono::nanoseconds Limit;
    int Skips = 0;   // waits left that sleep at once
    int Backoff = 0; // waits to skip after the next spin in vain
};

// While both sides run, a call goes over and its answer comes back within a microsecond or two
// (the worker makes one expansion between calls, the main thread one caption change per call);
// the margin covers a cache miss or an interrupt on the way.
constexpr auto HandOver = std::chrono::microseconds(30);
// A worker that slept takes some tens of microseconds to wake.
constexpr auto WakeUp = std::chrono::microseconds(50);

// A worker's spin for its call to have run, once a serving thread has it: while both sides run,
// the answer comes within a microsecond or two.
thread_local TSpin CallSpin(HandOver);
// A serving thread's spin for the next call of a worker it has just answered, awake or asleep.
thread_local TSpin NextCallSpin(HandOver);
thread_local TSpin WakeUpSpin(WakeUp);

// Takes the queue lock, spinning a little first: it is held for a few instructions at a time,
// far less than a sleep and a wake on it would cost.
void Acquire(TLock& Held) {
    for (int i = 0; i < 64 && MaySpin(); ++i) {
        if (Held.try_lock()) {
            return;
        }
        Relax();
    }
    Held.lock();
}

TLock LockQueue() {
    TLock held(Queue().Lock, std::defer_lock);
    Acquire(held);
    return held;
}

std::vector<TSyncCall*>::iterator FindCall(TOwner Owner) {
    auto& calls = Queue().Calls;
    return std::find_if(calls.begin(), calls.end(), [Owner](const TSyncCall* Call) {
        return Owner == AnyThread || Call->Owner == Owner;
    });
}

// Takes the first queued call of Owner (of any thread when Owner is AnyThread); null when none.
TSyncCall* TakeCall(TOwner Owner) {
    const auto it = FindCall(Owner);
    if (it == Queue().Calls.end()) {
        return nullptr;
    }
    TSyncCall* call = *it;
    Queue().Calls.erase(it);
    return call;
}

// What a spinning serving thread compares the count of calls queued with, under the lock: the
// count now, or one less when a call it takes is queued already, so that it comes to look.
unsigned QueueMark(TOwner Owner) {
    const unsigned pushes = Queue().Pushes.load(std::memory_order_relaxed);
    return FindCall(Owner) == Queue().Calls.end() ? pushes : pushes - 1;
}

// Runs a taken call and tells its worker; true when the worker had gone to sleep. The call lives
// on the worker's stack: once its state is Ran it may be gone.
bool RunCall(TSyncCall& Call) {
    std::exception_ptr error;
    try {
        (*Call.Method)();
    } catch (...) {
        error = std::current_exception();
    }
    Call.Error = error;
    if (Call.State.exchange(TCallState::Ran, std::memory_order_acq_rel) != TCallState::Sleeping) {
        return false;
    }
    // The worker marked itself asleep under the lock: once the lock is free, it waits.
    { const TLock held = LockQueue(); }
    Queue().Ran.notify_all();
    return true;
}

// The mailbox opened for Worker's next call; false when another serving thread holds it.
bool OpenMailbox(const TThread* Worker) {
    TWord closed = Closed;
    return Queue().Mailbox.State.compare_exchange_strong(closed, Word(Worker));
}

struct TAnswer {
    bool Slept = false;  // the worker had gone to sleep
    bool Failed = false; // the mailbox is the worker's until it has taken the error
};

// Runs the method that Worker put in the mailbox (Held is the word that named it) and answers
// with After, the mailbox open again or closed, or with the failure.
TAnswer AnswerMail(const TThread* Worker, TWord Held, TWord After) {
    auto& box = Queue().Mailbox;
    const auto* method = reinterpret_cast<const std::function<void()>*>(Held & ~AsleepMark);
    TAnswer answer;
    try {
        (*method)();
    } catch (...) {
        box.Error = std::current_exception();
        After = Word(Worker) | FailedMark;
        answer.Failed = true;
    }
    answer.Slept = (box.State.exchange(After) & AsleepMark) != 0;
    if (answer.Slept) {
        // The worker marked itself under the lock: once the lock is free, it waits.
        { const TLock held = LockQueue(); }
        Queue().Ran.notify_all();
    }
    return answer;
}

// Serves the calls that Worker puts in the open mailbox, until none comes within a spin, Ended
// is set, Deadline passes or others' calls queue up (Seen is the queue's mark); then closes it.
void ServeMailbox(const TThread* Worker, bool Slept, unsigned Seen,
                  const std::function<bool()>& Ended, TClock::time_point Deadline) {
    auto& queue = Queue();
    const TWord open = Word(Worker);
    const auto others = [&] { return queue.Pushes.load(std::memory_order_relaxed) != Seen; };
    for (;;) {
        const bool goOn = TClock::now() < Deadline && !Ended() && !others();
        if (goOn) {
            (Slept ? WakeUpSpin : NextCallSpin)
                .Until([&] { return queue.Mailbox.State.load() != open || others() || Ended(); },
                       Deadline);
        }
        // Left as it is until answered: the worker takes any change for its answer.
        TWord held = open;
        if (queue.Mailbox.State.compare_exchange_strong(held, Closed)) {
            return;
        }
        const TAnswer answer = AnswerMail(Worker, held, goOn ? open : Closed);
        if (!goOn || answer.Failed) {
            return;
        }
        Slept = answer.Slept;
    }
}

// Puts Method in the mailbox if it is open for Worker, and waits there for the answer; false
// when it is not open for Worker.
bool CallThroughMailbox(const TThread* Worker, const std::function<void()>& Method) {
    auto& box = Queue().Mailbox;
    const TWord method = Word(&Method);
    TWord open = Word(Worker);
    if (!box.State.compare_exchange_strong(open, method)) {
        return false;
    }
    const auto answered = [&box, method] {
        const TWord held = box.State.load();
        return held != method && held != (method | AsleepMark);
    };
    if (!CallSpin.Until(answered)) {
        TLock held = LockQueue();
        TWord waiting = method;
        if (box.State.compare_exchange_strong(waiting, method | AsleepMark)) {
            Queue().Ran.wait(held, answered);
        }
    }
    if (box.State.load() == (Word(Worker) | FailedMark)) {
        std::exception_ptr error = std::exchange(box.Error, nullptr);
        box.State.store(Closed);
        std::rethrow_exception(error);
    }
    return true;
}

// Serves Call, then the calls that follow it back to back: the same worker's through the
// mailbox, the others of Filter's through the queue; until none comes within a spin, Ended is
// set or Deadline passes. Runs with the lock let go, and holds it again on return.
void ServeBackToBack(TLock& Held, TSyncCall* Call, TOwner Filter,
                     const std::function<bool()>& Ended, TClock::time_point Deadline) {
    auto& queue = Queue();
    const auto others = [&](unsigned Seen) {
        return queue.Pushes.load(std::memory_order_relaxed) != Seen;
    };
    unsigned seen = QueueMark(Filter);
    Held.unlock();
    while (Call != nullptr) {
        const TThread* const worker = Call->Owner;
        // Opened before the answer, so that the worker finds it open for its next call.
        const bool open = OpenMailbox(worker);
        const bool slept = RunCall(*Call);
        if (open) {
            ServeMailbox(worker, slept, seen, Ended, Deadline);
        } else if (TClock::now() < Deadline && !Ended()) {
            (slept ? WakeUpSpin : NextCallSpin)
                .Until([&] { return others(seen) || Ended(); }, Deadline);
        }
        Call = nullptr;
        if (TClock::now() < Deadline && others(seen)) {
            Acquire(Held);
            Call = TakeCall(Filter);
            seen = QueueMark(Filter);
            Held.unlock();
        }
    }
    Acquire(Held);
}

bool Served(TOwner Owner) {
    const auto& servers = Queue().Servers;
    return std::any_of(servers.begin(), servers.end(),
                       [Owner](TOwner Server) { return Server == Owner || Server == AnyThread; });
}

// While it lives, the calls of Owner reach the current thread without a wake; when it ends, the
// calls it let go unwoken and no other serving thread takes get their wake after all. A serving
// thread for every thread came on a wake, which may have been for any call still queued: those
// get a wake again.
class TServing {
public:
    TServing(TLock& Held, TOwner Owner) : Held(Held), Owner(Owner) {
        Queue().Servers.push_back(Owner);
    }
    TServing(const TServing&) = delete;
    TServing& operator=(const TServing&) = delete;

    // Runs with the lock held; lets it go for the wake and takes it again.
    ~TServing() {
        auto& queue = Queue();
        queue.Servers.erase(std::find(queue.Servers.begin(), queue.Servers.end(), Owner));
        bool wake = false;
        for (TSyncCall* call : queue.Calls) {
            if ((call->Unwoken || Owner == AnyThread) && !Served(call->Owner)) {
                call->Unwoken = false;
                wake = true;
            }
        }
        if (wake && queue.WakeHook) {
            const std::function<void()> hook = queue.WakeHook;
            Held.unlock();
            hook();
            Acquire(Held);
        }
    }

private:
    TLock& Held;
    TOwner Owner;
};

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
    TLock held = LockQueue();
    const TServing serving(held, this);
    while (!Done.load()) {
        if (TSyncCall* call = TakeCall(this)) {
            ServeBackToBack(
                held, call, this, [this] { return Done.load(); }, TClock::time_point::max());
        } else {
            queue.Queued.wait(held);
        }
    }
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
    TLock held = LockQueue();
    TSyncCall* call = TakeCall(AnyThread);
    if (call == nullptr) {
        return false;
    }
    if (Serve > Serve.zero()) {
        const TServing serving(held, AnyThread);
        ServeBackToBack(
            held, call, AnyThread, [] { return false; }, TClock::now() + Serve);
        return true;
    }
    // The calls queued now, not those their workers queue next.
    for (std::size_t left = Queue().Calls.size(); call != nullptr; --left) {
        held.unlock();
        RunCall(*call);
        Acquire(held);
        call = left > 0 ? TakeCall(AnyThread) : nullptr;
    }
    return true;
}

void TThread::Synchronize(const std::function<void()>& Method) {
    if (CurrentThread != this) {
        Method();
        return;
    }
    if (CallThroughMailbox(this, Method)) {
        return;
    }
    auto& queue = Queue();
    TSyncCall call;
    call.Owner = this;
    call.Method = &Method;
    std::function<void()> wake;
    bool served = false;
    {
        const TLock held = LockQueue();
        queue.Calls.push_back(&call);
        served = Served(this);
        call.Unwoken = served;
        if (!served) {
            wake = queue.WakeHook;
        }
    }
    queue.Pushes.fetch_add(1, std::memory_order_relaxed);
    queue.Queued.notify_all();
    if (wake) {
        wake();
    }
    // A call that needs a wake first waits for the event loop to come round: too long to spin.
    const auto ran = [&call] {
        return call.State.load(std::memory_order_acquire) == TCallState::Ran;
    };
    if (!(served && CallSpin.Until(ran))) {
        TLock held = LockQueue();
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
    Queue().Queued.notify_all();
}
