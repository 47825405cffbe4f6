// Posts a queued call into the application's event loop whenever a worker queues a synchronous
// call.
#include "synchook.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "thread.h"

void InstallSynchronizeHook() {
    TThread::SetWakeHook([] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { TThread::CheckSynchronize(); },
            Qt::QueuedConnection);
    });
}
