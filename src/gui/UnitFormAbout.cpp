// The About window as laid out, with its links filled in from the settings.
#include "UnitFormAbout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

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

// Frame included, once the frame is known; before that, the client area alone.
void CentreOnDesktop(QWidget& Window) {
    const QScreen* Screen =
        Window.parentWidget() ? Window.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (Screen) {
        const QSize Outer = Window.frameGeometry().size();
        Window.move(Screen->availableGeometry().center() -
                    QPoint(Outer.width() / 2, Outer.height() / 2));
    }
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
    CentreOnDesktop(*this);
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
    // Placed by the program, not restored by the user: centre it again now its frame is known.
    if (!Event->spontaneous()) {
        CentreOnDesktop(*this);
    }
    QDialog::showEvent(Event);
}
