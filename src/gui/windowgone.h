// The window system may destroy the main window without closing it (a window manager's kill, a
// client that destroys other clients' windows): the program then ends as a close would end it,
// rather than run on with its searches and no window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <functional>

class TWindowGone final : public QAbstractNativeEventFilter {
public:
    // Gone runs once, on the GUI thread, after Window's native window was destroyed.
    TWindowGone(QWidget& Window, std::function<void()> Gone);
    ~TWindowGone() override;

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr* Result) override;

private:
    QPointer<QWidget> Window;
    std::function<void()> Gone;
};
