// Helpers for tests on a real X display: frames as the X server has them, moves, timed waits.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <ostream>

// The window manager's geometry, read from the X server rather than from Qt's bookkeeping.
struct TXGeometry {
    QRect Frame;  // the top-level the window manager put around the window, or the window itself
    QRect Client; // the window's own area
    bool Framed() const { return Frame != Client; }
};

inline xcb_connection_t* XConnection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline TXGeometry XGeometry(const QWidget& Window) {
    xcb_connection_t* c = XConnection();
    const auto id = static_cast<xcb_window_t>(Window.winId());
    TXGeometry result;
    // Walk up to the child of the root: the window manager's frame.
    xcb_window_t top = id;
    xcb_window_t root = XCB_NONE;
    for (;;) {
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr), &std::free);
        if (!tree) {
            return result;
        }
        root = tree->root;
        if (tree->parent == tree->root) {
            break;
        }
        top = tree->parent;
    }
    const auto rectOf = [&](xcb_window_t w) {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0),
                                            nullptr),
            &std::free);
        if (!geometry || !origin) {
            return QRect();
        }
        const int border = geometry->border_width;
        return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                     geometry->height + 2 * border);
    };
    result.Frame = rectOf(top);
    result.Client = rectOf(id);
    return result;
}

// Waits until the condition holds or the deadline passes, serving events all the while (a solver
// waits for each of its progress calls, so waits that sleep between rounds slow it to a crawl).
template <typename TCondition> bool WaitFor(TCondition Condition, int Milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!Condition()) {
        if (clock.hasExpired(Milliseconds)) {
            return false;
        }
        QEventLoop round;
        QTimer::singleShot(10, &round, &QEventLoop::quit);
        round.exec();
    }
    return true;
}

// Waits until the window manager has framed the window and Qt has heard of its geometry.
inline TXGeometry SettledGeometry(const QWidget& Window) {
    TXGeometry seen;
    const bool settled = WaitFor(
        [&] {
            seen = XGeometry(Window);
            return seen.Framed() && Window.geometry() == seen.Client;
        },
        10000);
    EXPECT_TRUE(settled) << Window.objectName().toStdString() << " was never framed";
    return seen;
}

// Waits until the window's frame, as the X server has it, is as Wanted says and Qt has heard of
// the window's geometry; returns the frame as it then stands.
template <typename TWanted> QRect FrameWhen(const QWidget& Window, TWanted Wanted) {
    QRect frame;
    (void)WaitFor(
        [&] {
            const TXGeometry seen = XGeometry(Window);
            frame = seen.Frame;
            return Wanted(frame) && Window.geometry() == seen.Client;
        },
        5000);
    return frame;
}

inline QRect FrameWhenAt(const QWidget& Window, const QRect& Expected) {
    return FrameWhen(Window, [&](const QRect& Frame) { return Frame == Expected; });
}

inline QRect AvailableArea(const QWidget& Window) {
    return Window.screen()->availableGeometry();
}

// Centred on the area where it fits: as much room on either side, give or take the odd pixel;
// otherwise starting where the area starts, so its title and menus are on it.
inline bool CentredOnArea(const QRect& Frame, const QRect& Area) {
    const auto centred = [](int Start, int Size, int AreaStart, int AreaSize) {
        if (Size > AreaSize) {
            return Start == AreaStart;
        }
        const int before = Start - AreaStart;
        const int after = AreaStart + AreaSize - (Start + Size);
        return std::abs(before - after) <= 1;
    };
    return centred(Frame.left(), Frame.width(), Area.left(), Area.width()) &&
           centred(Frame.top(), Frame.height(), Area.top(), Area.height());
}

// On the area where it fits; otherwise its top-left corner (title and menus) is on it.
inline void ExpectOnArea(const QRect& Frame, const QRect& Area, const char* What) {
    EXPECT_GE(Frame.left(), Area.left()) << What;
    EXPECT_GE(Frame.top(), Area.top()) << What;
    if (Frame.width() <= Area.width()) {
        EXPECT_LE(Frame.right(), Area.right()) << What;
    }
    if (Frame.height() <= Area.height()) {
        EXPECT_LE(Frame.bottom(), Area.bottom()) << What;
    }
}

inline void Xdotool(const QStringList& Arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), Arguments);
    ASSERT_TRUE(tool.waitForFinished(10000)) << "xdotool hung";
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// Has the window manager move the window until its frame's top-left is at To, as a user's drag
// does. (A drag through fake pointer events races the window manager: it reads the pointer after
// the whole drag has been replayed, and the window stays put.)
inline void MoveByWindowManager(const QWidget& Window, const QPoint& To) {
    const TXGeometry from = XGeometry(Window);
    const QPoint client = To + (from.Client.topLeft() - from.Frame.topLeft());
    Xdotool({QStringLiteral("windowmove"), QString::number(Window.winId()),
             QString::number(client.x()), QString::number(client.y())});
}

// Rectangles and points as GoogleTest prints them in a failure.
inline void PrintTo(const QRect& Rect, std::ostream* Out) {
    *Out << "(" << Rect.x() << "," << Rect.y() << " " << Rect.width() << "x" << Rect.height()
         << ")";
}

inline void PrintTo(const QPoint& Point, std::ostream* Out) {
    *Out << "(" << Point.x() << "," << Point.y() << ")";
}
