// Posts a queued call into the application's event loop when a worker's synchronous call needs
// the main thread: one at a time, and each serves for a few milliseconds at most.
#include "synchook.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>

#include "thread.h"

namespace {

// Long enough to take thousands of back-to-back calls in one go, short enough that the window
// still paints, ticks and takes clicks every frame.
constexpr auto ServeSlice = std::chrono::milliseconds(4);

// Set from posting a wake until its call begins: another wake then finds the queue anyway.
// Written by workers and by the main thread.
std::atomic<bool> WakePosted{false};

} // namespace

void InstallSynchronizeHook() {
    WakePosted = false;
    TThread::SetWakeHook([] {
        if (WakePosted.exchange(true)) {
            return;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                WakePosted = false;
                TThread::CheckSynchronize(ServeSlice);
            },
            Qt::QueuedConnection);
    });
}
