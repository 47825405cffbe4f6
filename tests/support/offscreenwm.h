// The offscreen platform has no window manager: it makes every window it shows the active one,
// and leaves none active when that window hides. A desktop's window manager leaves the keyboard
// where it was when a window asks to be shown without activation. This stands in for that one
// rule and nothing more, so offscreen keys go where a player's would; the real window tests
// check the rule itself under a window manager.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

inline void StandInForTheWindowManager() {
    static QPointer<QWidget> Kept; // the window that has the keyboard as a desktop would have it
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* Focus) {
        QWidget* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (Focus != nullptr && top->windowHandle() == Focus) {
                shown = top;
            }
        }
        if (shown == nullptr) {
            return;
        }
        if (shown->testAttribute(Qt::WA_ShowWithoutActivating) && Kept && Kept->isVisible()) {
            QApplication::setActiveWindow(Kept);
            Kept->windowHandle()->requestActivate();
        } else {
            Kept = shown;
        }
    });
}
