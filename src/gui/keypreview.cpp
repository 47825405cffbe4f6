// Key preview through one filter, at the first place a key arrives.
#include "keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

TKeyPreview::TKeyPreview(QWidget& Window, std::vector<QWidget*> First, THandler Handler)
    : QObject(&Window), Window(Window), First(std::move(First)), Handler(std::move(Handler)) {
    Window.installEventFilter(this);
    const std::vector<QWidget*> first = std::exchange(this->First, {});
    for (QWidget* widget : first) {
        Watch(*widget);
    }
}

void TKeyPreview::Watch(QWidget& Widget) {
    First.push_back(&Widget);
    Widget.installEventFilter(this);
    connect(&Widget, &QObject::destroyed, this, [this](QObject* Gone) {
        First.erase(std::remove(First.begin(), First.end(), Gone), First.end());
    });
}

bool TKeyPreview::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress) {
        return false;
    }
    // A key that a focused widget of First leaves unused climbs to the window: it was seen
    // there already.
    if (Watched == &Window &&
        std::find(First.begin(), First.end(), QApplication::focusWidget()) != First.end()) {
        return false;
    }
    return Handler(*static_cast<QKeyEvent*>(Event));
}
