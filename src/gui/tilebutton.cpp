// The tile button: the style's face and picture, and a ring of the highlight colour while it has
// the keyboard focus, which the style's own one-pixel outline hardly shows on a tile this size.
#include "tilebutton.h"

#include <QPainter>
#include <QPen>

void TTileButton::paintEvent(QPaintEvent* Event) {
    QPushButton::paintEvent(Event);
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        return;
    }
    constexpr int Width = 3;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), Width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 3, 3);
}
