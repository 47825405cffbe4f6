// The tile button: the style's face and picture, or a number drawn as a path so that it is sharp
// at any size and any screen scale, and a ring of the highlight colour while it has the keyboard
// focus, which the style's own one-pixel outline hardly shows on a tile this size.
#include "tilebutton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

// The pictures' colours: a dark green body, a cyan outline and a grey shadow below and right.
const QColor Body(0, 128, 0);
const QColor Outline(0, 255, 255);
const QColor Shadow(128, 128, 128);

} // namespace

void TTileButton::SetNumber(int Number) {
    if (Number != Drawn) {
        Drawn = Number;
        update();
    }
}

void TTileButton::paintEvent(QPaintEvent* Event) {
    QPushButton::paintEvent(Event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (Drawn > 0) {
        PaintNumber(painter);
    }
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        return;
    }
    constexpr int Width = 3;
    painter.setPen(QPen(palette().color(QPalette::Highlight), Width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 3, 3);
}

void TTileButton::PaintNumber(QPainter& Painter) {
    // As tall as the pictures' digits are on their tile, about two fifths of it.
    const int pixels = std::max(8, height() * 2 / 5);
    if (PathNumber != Drawn || PathSize != size()) {
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(pixels);
        Path = QPainterPath();
        Path.addText(0, 0, font, QString::number(Drawn));
        Path.translate(QRectF(rect()).center() - Path.boundingRect().center());
        PathNumber = Drawn;
        PathSize = size();
    }
    // The pictures' outline and shadow, in their proportion to the digit: a 32nd and a 16th.
    const qreal line = std::max(1.0, pixels / 32.0);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Shadow);
    Painter.drawPath(Path.translated(2 * line, 2 * line));
    // The outline is drawn beneath the body, so that only its outer half shows.
    Painter.setPen(QPen(Outline, 2 * line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Painter.setBrush(Outline);
    Painter.drawPath(Path);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Body);
    Painter.drawPath(Path);
}
