// The tile button: the style's face and picture, or a number drawn as a path so that it is sharp
// at any size and any screen scale, and a ring of the highlight colour while it has the keyboard
// focus, which the style's own one-pixel outline hardly shows on a tile this size.
#include "tilebutton.h"

#include <QHash>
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
    // The number's body and outline, made once for a number and a tile size and shared by every
    // tile: a glyph's outline comes from the font engine's hinting, which a board of 24 tiles
    // would otherwise pay at every size change.
    struct TNumberPaths {
        QPainterPath Body;
        QPainterPath Outline;
        qreal Line = 1;
    };
    static QHash<quint64, TNumberPaths> Made;
    const quint64 key =
        (quint64(quint32(Drawn)) << 32) | (quint64(quint16(width())) << 16) | quint16(height());
    auto found = Made.constFind(key);
    if (found == Made.constEnd()) {
        // As tall as the pictures' digits are on their tile, about two fifths of it.
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(std::max(8, height() * 2 / 5));
        TNumberPaths paths;
        paths.Body.addText(0, 0, font, QString::number(Drawn));
        paths.Body.translate(QRectF(rect()).center() - paths.Body.boundingRect().center());
        // The pictures' outline and shadow, in their proportion to the digit: a 32nd and a 16th.
        paths.Line = std::max(1.0, font.pixelSize() / 32.0);
        QPainterPathStroker stroker;
        stroker.setWidth(2 * paths.Line);
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setCapStyle(Qt::RoundCap);
        paths.Outline = stroker.createStroke(paths.Body).united(paths.Body);
        found = Made.insert(key, paths);
    }
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Shadow);
    Painter.drawPath(found->Body.translated(2 * found->Line, 2 * found->Line));
    // The outline beneath the body, so that only its outer half shows.
    Painter.setBrush(Outline);
    Painter.drawPath(found->Outline);
    Painter.setBrush(Body);
    Painter.drawPath(found->Body);
}
