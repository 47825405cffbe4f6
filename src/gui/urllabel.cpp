// The link label of the About window.
#include "urllabel.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Shows an underlined, coloured label and opens its address on a left click, Enter or Space. Both
// kinds of input end in Open, which hands FUrl to the Opener shared by all labels and changes the
// colour only when that returns true. The caption and the address are set separately, so text
// alone opens nothing.
const QColor TUrlLabel::UnvisitedColor(60, 60, 120);
const QColor TUrlLabel::VisitedColor(130, 95, 70);
std::function<bool(const QUrl&)> TUrlLabel::Opener = TUrlLabel::DesktopOpener;

bool TUrlLabel::DesktopOpener(const QUrl& Url) {
    // The desktop picks the browser or mail program; no shell ever sees the address.
    return QDesktopServices::openUrl(Url);
}

TUrlLabel::TUrlLabel(QWidget* Parent) : QLabel(Parent) {
    QFont LinkFont(QStringLiteral("Verdana"));
    LinkFont.setPixelSize(11);
    LinkFont.setUnderline(true);
    setFont(LinkFont);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    // Reachable with Tab and opened with Enter or Space, as a link in a browser is.
    setFocusPolicy(Qt::StrongFocus);
    ShowColor(UnvisitedColor);
}

void TUrlLabel::SetCaption(const QString& Caption) {
    setText(Caption);
}

void TUrlLabel::SetHint(const QString& Hint) {
    setToolTip(Hint);
}

void TUrlLabel::SetUrl(const QUrl& Url) {
    FUrl = Url;
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* Event) {
    QLabel::mouseReleaseEvent(Event);
    // Qt sends the release to the label that was pressed even if the pointer has left it, so
    // dragging off before letting go cancels the click.
    const bool Released =
        Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    if (Released) {
        Open();
    }
}

void TUrlLabel::keyPressEvent(QKeyEvent* Event) {
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Open();
        break;
    default:
        QLabel::keyPressEvent(Event);
    }
}

void TUrlLabel::paintEvent(QPaintEvent* Event) {
    QLabel::paintEvent(Event);
    if (hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // A one-pixel pen draws a pixel beyond the rectangle's width and height; without the
        // adjustment the right and bottom edges would be cut off.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TUrlLabel::Open() {
    // The order matters: calling an empty std::function throws, so Opener is tested before it is
    // called.
    if (FUrl.isEmpty() || !Opener || !Opener(FUrl)) {
        return;
    }
    FVisited = true;
    ShowColor(VisitedColor);
}

void TUrlLabel::ShowColor(const QColor& Color) {
    QPalette Colors = palette();
    Colors.setColor(QPalette::WindowText, Color);
    setPalette(Colors);
}
