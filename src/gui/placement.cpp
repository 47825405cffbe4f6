// Placement by frames: placed with the best frame known before mapping, again once it is framed.
#include "placement.h"

#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

bool OnScreen(const QWidget& Window) {
    const QWindow* handle = Window.windowHandle();
    return handle != nullptr && handle->isExposed();
}

QMargins FrameMargins(const QWidget& Window) {
    const QWindow* handle = Window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// The window's own frame as far as it is known (a window shown before keeps its last one), else
// the frame of the window beside it, as the same window manager frames them alike.
QMargins ExpectedMargins(const QWidget& Window, const QWidget* Beside) {
    const QMargins own = FrameMargins(Window);
    return own.isNull() && Beside != nullptr ? FrameMargins(*Beside) : own;
}

void Place(QWidget& Window, const TFramePlace& Where, const QWidget* Beside,
           const QMargins& Margins) {
    const QScreen* screen = (Beside != nullptr ? Beside : &Window)->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = Window.size().grownBy(Margins);
    const QRect frame = KeepOnArea(QRect(Where(area, size), size), area);
    // Set as the client area: move() takes a frame position only while Qt knows the frame.
    Window.setGeometry(
        QRect(frame.topLeft() + QPoint(Margins.left(), Margins.top()), Window.size()));
}

// Watches a placed window until it is first on screen, then places it again if its own frame
// is not the one it was placed with.
class TFrameCheck : public QObject {
public:
    explicit TFrameCheck(QWidget& Window) : QObject(&Window), Window(Window) {
        setObjectName(QStringLiteral("FrameCheck"));
    }

    void Arm(TFramePlace NewWhere, const QWidget* NewBeside, const QMargins& NewUsed) {
        Where = std::move(NewWhere);
        Beside = NewBeside;
        Used = NewUsed;
        Armed = true;
        // The native window may have been made anew since the last showing.
        if (QWindow* handle = Window.windowHandle()) {
            handle->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Armed && Event->type() == QEvent::Expose && OnScreen(Window)) {
            Armed = false;
            const QMargins actual = FrameMargins(Window);
            if (actual != Used) {
                Place(Window, Where, Beside.data(), actual);
            }
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QWidget& Window;
    TFramePlace Where;
    QPointer<const QWidget> Beside;
    QMargins Used;
    bool Armed = false;
};

} // namespace

QRect FrameGeometry(const QWidget& Window) {
    return Window.geometry().marginsAdded(FrameMargins(Window));
}

QRect KeepOnArea(QRect Frame, const QRect& Area) {
    // Right and bottom first, so that a frame larger than the area keeps its top-left on it.
    Frame.moveLeft(std::max(Area.left(), std::min(Frame.left(), Area.right() + 1 - Frame.width())));
    Frame.moveTop(std::max(Area.top(), std::min(Frame.top(), Area.bottom() + 1 - Frame.height())));
    return Frame;
}

QPoint CentredOn(const QRect& Area, const QSize& Frame) {
    return Area.topLeft() +
           QPoint((Area.width() - Frame.width()) / 2, (Area.height() - Frame.height()) / 2);
}

void PlaceByFrame(QWidget& Window, TFramePlace Where, const QWidget* Beside) {
    // Makes the native window if there is none yet, so that its exposure can be watched.
    (void)Window.winId();
    const QMargins margins = ExpectedMargins(Window, Beside);
    Place(Window, Where, Beside, margins);
    if (OnScreen(Window)) {
        return;
    }
    auto* check = dynamic_cast<TFrameCheck*>(
        Window.findChild<QObject*>(QStringLiteral("FrameCheck"), Qt::FindDirectChildrenOnly));
    if (check == nullptr) {
        check = new TFrameCheck(Window); // owned by the window
    }
    check->Arm(std::move(Where), Beside, margins);
}
