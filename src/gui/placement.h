// Placement of top-level windows by their frames, on the available area of their screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// The window with the frame the window manager put around it; its own area while it has none.
QRect FrameGeometry(const QWidget& Window);

// The frame moved onto the area: wholly where it fits, else with its top-left corner (the title
// bar and the menus) on it.
QRect KeepOnArea(QRect Frame, const QRect& Area);

// The top-left corner of a frame of the given size centred on the area.
QPoint CentredOn(const QRect& Area, const QSize& Frame);

// Where a frame of the given size goes on the screen's available area: its top-left corner.
using TFramePlace = std::function<QPoint(const QRect& Area, const QSize& Frame)>;

// Places a window that is about to be shown so that its frame stands where Where says, kept on
// the available area of the screen of Beside (or of the window itself). Until the window
// manager has framed the window its frame is not known: its last frame, or else the frame of
// Beside, a window already shown, stands in for it; once the window is on screen it is placed
// again with its own frame if that turned out different.
void PlaceByFrame(QWidget& Window, TFramePlace Where, const QWidget* Beside = nullptr);
