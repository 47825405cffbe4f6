// The progress window: placement beside the main window, animation, elapsed clock and break button.
#include "progress.h"

#include <QHideEvent>
#include <algorithm>
#include <utility>

#include "game.h"
#include "placement.h"

namespace {

constexpr int FrameCount = 8;
constexpr int PlacementGap = 226;
// Where a larger board's counters stand: ten digits wide, to 4 pixels from the window's edge; and
// the bound's row, its value centred on its caption as the evaluated count is on its own.
constexpr QRect LargerCounters(152, 0, 62, 13);
constexpr int LargerBoundRow = 46;
constexpr int DesignedBoundRow = 48;

} // namespace

TForm2::TForm2(QWidget* MainForm)
    : QDialog(MainForm, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint),
      MainForm(MainForm) {
    ui.setupUi(this);
    // It stands beside the game while the player goes on with the keyboard there: showing it
    // must not take the keys from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    Label5 = ui.Label5;
    Label3 = ui.Label3;
    // A .ui file stores point sizes only; the layout asks for 11 pixels.
    QFont LayoutFont = font();
    LayoutFont.setPixelSize(11);
    setFont(LayoutFont);
    setBackgroundRole(QPalette::Button);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    connect(ui.Button1, &QPushButton::clicked, this, [this] { Button1Click(ui.Button1); });

    FormCreate(this);
    Timer1->start();
}

TForm2::~TForm2() {
    FormDestroy(this);
}

void TForm2::FormCreate(QObject* /*Sender*/) {
    FrameIndex = 1;
    for (int i = 0; i < FrameCount; ++i) {
        Frames[i].load(QStringLiteral(":/ani/ANI%1.bmp").arg(i + 1));
        if (SharpFrames[i].load(QStringLiteral(":/ani/ANI%1@2x.bmp").arg(i + 1)))
            SharpFrames[i].setDevicePixelRatio(2);
    }
    // The timer ticks from creation on, before any showing has started the clock.
    Clock.start();

    setWindowTitle(tr("求解..."));
    for (auto [Label, Text] :
         {std::pair{ui.Label1, tr("请等待...")}, std::pair{ui.Label2, tr("运算:")},
          std::pair{ui.Label4, tr("移动:")}, std::pair{ui.Label6, tr("时间")}}) {
        Label->setText(Text);
        Label->adjustSize(); // these labels size themselves to their caption
    }
    ui.Button1->setText(tr("隐藏"));
}

void TForm2::FormDestroy(QObject* /*Sender*/) {
    Timer1->stop();
    Frames = {};
    SharpFrames = {};
}

void TForm2::FormShow(QObject* /*Sender*/) {
    // Frame beside frame: level with the main window, just left of it, or at the screen's edge.
    PlaceByFrame(
        *this,
        [this](const QRect& /*Area*/, const QSize& /*Frame*/) {
            const QPoint MainPos = FrameGeometry(*MainForm).topLeft();
            return QPoint(MainPos.x() < PlacementGap ? 0 : MainPos.x() - PlacementGap, MainPos.y());
        },
        MainForm);
    StartProgress();
    Timer1Timer(this); // a frame and a zero time at once, not a second later
}

void TForm2::FormHide(QObject* /*Sender*/) {
    StopProgress();
}

void TForm2::Timer1Timer(QObject* /*Sender*/) {
    const QPixmap& Sharp = SharpFrames[FrameIndex - 1];
    const bool HiDpi = ui.Image1->devicePixelRatioF() > 1.0 && !Sharp.isNull();
    ui.Image1->setPixmap(HiDpi ? Sharp : Frames[FrameIndex - 1]);
    FrameIndex = FrameIndex % FrameCount + 1;
    ui.LabelTime->setText(QString::fromStdString(ClockText(Clock.elapsed())));
}

void TForm2::Button1Click(QObject* /*Sender*/) {
    hide();
    // Copied first: the handler may clear or replace OnBreak while it runs.
    if (const auto Handler = OnBreak)
        Handler(this);
}

void TForm2::StartProgress() {
    // Restarting the timer lines its ticks up with the clock's whole seconds.
    Timer1->start();
    ui.Button1->setText(tr("取消"));
    Clock.restart();
}

void TForm2::RestartProgress() {
    StartProgress();
    Timer1Timer(this);
}

void TForm2::ShowBound(bool Bound) {
    const QString caption = Bound ? tr("界限:") : tr("移动:");
    if (ui.Label4->text() != caption) {
        ui.Label4->setText(caption);
        ui.Label4->adjustSize();
    }
    // A larger board's search counts into the billions: its counters take the room to the
    // window's edge, the bound stands on its caption's row, and the time's caption has its colon
    // as the others do. The 3x3 search keeps the window as it was laid out.
    const QString time = Bound ? tr("时间:") : tr("时间");
    if (ui.Label6->text() != time) {
        ui.Label6->setText(time);
        ui.Label6->adjustSize();
    }
    const int left = Bound ? LargerCounters.left() : ui.LabelTime->x();
    const int width = Bound ? LargerCounters.width() : ui.LabelTime->width();
    ui.Label5->setGeometry(left, ui.Label5->y(), width, ui.Label5->height());
    ui.Label3->setGeometry(left, Bound ? LargerBoundRow : DesignedBoundRow, width,
                           ui.Label3->height());
}

void TForm2::StopProgress() {
    Timer1->stop();
    ui.Button1->setText(tr("关闭"));
    // The counters pace their changes to the frame rate: a finished solve shows its last counts.
    ui.Label5->FlushCaption();
    ui.Label3->FlushCaption();
}

// Shown from hidden: placed before the window is mapped, since a window manager takes a new
// window's position only then. A second show() of a shown window runs nothing.
void TForm2::setVisible(bool Visible) {
    if (Visible && !isVisible()) {
        FormShow(this);
    }
    QDialog::setVisible(Visible);
}

void TForm2::hideEvent(QHideEvent* Event) {
    QDialog::hideEvent(Event);
    if (!Event->spontaneous())
        FormHide(this);
}

// Esc and the window manager's close both land here: they act as the button, which also breaks
// the solve, instead of QDialog's plain hide.
void TForm2::reject() {
    ui.Button1->click();
}
