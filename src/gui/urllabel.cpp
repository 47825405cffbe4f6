// The link label of the About window.
#include "urllabel.h"

#include <QDesktopServices>
#include <QMouseEvent>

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
    const bool Released =
        Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    if (!Released || FUrl.isEmpty() || !Opener || !Opener(FUrl)) {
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
