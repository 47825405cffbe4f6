// A worker that calls the main thread without pause, and a click that comes through the event
// queue: the progress window's worst case, shared by its tests and its benchmark.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <string>

#include "caption.h"
#include "thread.h"

// Sends calls back to back until terminated, each writing the next number through the caption
// interface, as the solver writes its counters.
class TFlood final : public TThread {
public:
    explicit TFlood(TCaption& Caption) : Caption(Caption) {}
    ~TFlood() override { WaitForEnd(); }

    int Sent = 0; // written on the main thread, in the calls

private:
    void Execute() override {
        while (!Terminated()) {
            Synchronize([this] { Caption.SetCaption(std::to_string(++Sent)); });
        }
    }

    TCaption& Caption;
};

// A left click posted to the event queue, as the window system delivers one.
inline void PostClick(QWidget* Widget) {
    const QPointF centre = QRectF(Widget->rect()).center();
    const QPointF global = Widget->mapToGlobal(centre);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(
            Widget,
            new QMouseEvent(type, centre, global, Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
    }
}
