// Runs the Qt event loop for a test until a condition holds.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

// False when Done did not come to hold within ten seconds.
inline bool RunEventsUntil(const std::function<bool()>& Done) {
    QDeadlineTimer deadline(10000);
    while (!Done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return Done();
}
