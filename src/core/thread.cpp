// The worker thread and the queue of calls it hands to the main thread.
#include "thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

// One synchronous call, living on the stack of the worker that waits for it.
struct TSyncCall {
    TThread* Owner = nullptr;
    const std::function<void()>* Method = nullptr;
    bool Ran = false;         // written by the thread that runs it, under the queue lock
    std::exception_ptr Error; // likewise
};

// Shared by every thread object; function-local so it exists before any static thread does.
struct TSyncQueue {
    std::mutex Lock;
    std::condition_variable Changed; // a call queued or ran, or a thread finished
    std::deque<TSyncCall*> Calls;    // written by workers (push) and the main thread (pop)
    std::function<void()> WakeHook;  // written by the main thread
};

TSyncQueue& Queue() {
    static TSyncQueue queue;
    return queue;
}

// The thread object whose body runs on the current thread, if any.
thread_local TThread* CurrentThread = nullptr;

// Takes the first queued call of Owner (of any thread when Owner is null); null when none.
TSyncCall* TakeCall(const TThread* Owner) {
    auto& calls = Queue().Calls;
    for (auto it = calls.begin(); it != calls.end(); ++it) {
        if (Owner == nullptr || (*it)->Owner == Owner) {
            TSyncCall* call = *it;
            calls.erase(it);
            return call;
        }
    }
    return nullptr;
}

// Runs a taken call outside the lock, then tells its worker.
void RunCall(TSyncCall& Call, std::unique_lock<std::mutex>& Held) {
    Held.unlock();
    std::exception_ptr error;
    try {
        (*Call.Method)();
    } catch (...) {
        error = std::current_exception();
    }
    Held.lock();
    Call.Error = error;
    Call.Ran = true;
    Queue().Changed.notify_all();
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
    std::unique_lock<std::mutex> held(queue.Lock);
    while (!Done.load()) {
        if (TSyncCall* call = TakeCall(this)) {
            RunCall(*call, held);
        } else {
            queue.Changed.wait(held);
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

bool TThread::CheckSynchronize() {
    std::unique_lock<std::mutex> held(Queue().Lock);
    bool ran = false;
    while (TSyncCall* call = TakeCall(nullptr)) {
        RunCall(*call, held);
        ran = true;
    }
    return ran;
}

void TThread::Synchronize(const std::function<void()>& Method) {
    if (CurrentThread != this) {
        Method();
        return;
    }
    auto& queue = Queue();
    TSyncCall call{this, &Method, false, nullptr};
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> held(queue.Lock);
        queue.Calls.push_back(&call);
        wake = queue.WakeHook;
    }
    queue.Changed.notify_all();
    if (wake) {
        wake();
    }
    std::unique_lock<std::mutex> held(queue.Lock);
    queue.Changed.wait(held, [&call] { return call.Ran; });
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
