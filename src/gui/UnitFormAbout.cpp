// The About window as laid out, with its links filled in from the settings.
#include "UnitFormAbout.h"

#include <QShowEvent>

#include "placement.h"
#include "settings.h"

namespace {

// uic stores fonts in points only; the layout is in pixels.
void ApplyPixelFonts(TFormAbout& Form) {
    QFont WindowFont(QStringLiteral("Arial"));
    WindowFont.setPixelSize(12);
    Form.setFont(WindowFont);
    QFont TitleFont(QStringLiteral("Arial"));
    TitleFont.setPixelSize(13);
    TitleFont.setBold(true);
    Form.ui.Label1->setFont(TitleFont);
}

// A label that sizes itself to its caption, as the layout's labels do, so a longer
// run-time caption is never clipped; a right-aligned one keeps its right edge.
void FitToCaption(QLabel* Label) {
    const QRect Old = Label->geometry();
    const QSize Fit = Label->sizeHint();
    const int Left =
        Label->alignment() & Qt::AlignRight ? Old.right() + 1 - Fit.width() : Old.left();
    Label->setGeometry(Left, Old.top(), Fit.width(), Fit.height());
}

} // namespace

TFormAbout::TFormAbout(QWidget* Parent) : QDialog(Parent) {
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ApplyPixelFonts(*this);
    ui.RzURLLabel4->SetCaption(QString::fromUtf8(HomePageAddress));
    ui.RzURLLabel4->SetUrl(QUrl(QString::fromUtf8(HomePageAddress)));
    ui.RzURLLabel1->SetCaption(QString::fromUtf8(ContactEmailAddress));
    ui.RzURLLabel1->SetUrl(
        QUrl(QStringLiteral("mailto:") + QString::fromUtf8(ContactEmailAddress)));
    // First in the tab order, so it has the focus when the window opens; the links follow it.
    ui.Button1->setFocus();
    setTabOrder(ui.Button1, ui.RzURLLabel4);
    setTabOrder(ui.RzURLLabel4, ui.RzURLLabel1);
    setTabOrder(ui.RzURLLabel1, ui.Memo2);
    setTabOrder(ui.Memo2, ui.Memo1);
    connect(ui.Button1, &QPushButton::clicked, this, [this] { Button1Click(ui.Button1); });
}

void TFormAbout::Button1Click(QObject* /*Sender*/) {
    close();
}

void TFormAbout::showEvent(QShowEvent* Event) {
    // Captions are final by the time the window shows; Label6 keeps its fixed size.
    for (QLabel* Label : {ui.Label1, ui.Label2, ui.Label5, static_cast<QLabel*>(ui.RzURLLabel4),
                          static_cast<QLabel*>(ui.RzURLLabel1)}) {
        FitToCaption(Label);
    }
    // Placed by the program, not restored by the user: centred by its frame, beside which the
    // main window's frame stands in until the window manager has framed this one.
    if (!Event->spontaneous()) {
        PlaceByFrame(*this, CentredOn,
                     parentWidget() != nullptr ? parentWidget()->window() : nullptr);
    }
    QDialog::showEvent(Event);
}
