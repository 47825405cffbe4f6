// Posts a queued call into the application's event loop when a worker's synchronous call needs
// the main thread; the thread class asks for one wake at a time, and each serves for a few
// milliseconds at most.
#include "synchook.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>

#include "thread.h"

namespace {

// Long enough to take thousands of back-to-back calls in one go, short enough that the window
// still paints, ticks and takes clicks every frame.
constexpr auto ServeSlice = std::chrono::milliseconds(4);

} // namespace

// Posting allocates; when it throws, the thread class withdraws the calls the wake was for.
void InstallSynchronizeHook() {
    TThread::SetWakeHook([] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { TThread::CheckSynchronize(ServeSlice); },
            Qt::QueuedConnection);
    });
}
