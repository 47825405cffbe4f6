// The main window: the player's commands forwarded to the session, and the session's view drawn
// on the tiles, the menus and the status bar.
#include "mainform.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <optional>

#include "boardview.h"
#include "gamesettings.h"
#include "keypreview.h"
#include "noticetext.h"
#include "placement.h"
#include "positionform.h"
#include "progress.h"
#include "recordsfile.h"
#include "recordsform.h"
#include "reviewform.h"
#include "sessionsettings.h"
#include "statisticsform.h"
#include "statusfields.h"
#include "statustext.h"
#include "windowgone.h"

namespace {

constexpr char EscapeKey = 27;

// The key as the one character a key handler sees, if it is one.
std::optional<char> KeyChar(const QKeyEvent& Press) {
    if (Press.key() == Qt::Key_Escape) {
        return EscapeKey;
    }
    const QString text = Press.text();
    if (text.size() == 1 && text[0].unicode() < 128) {
        return static_cast<char>(text[0].unicode());
    }
    return std::nullopt;
}

// The arrow a key is, if it is one.
std::optional<TArrow> Arrow(int Key) {
    switch (Key) {
    case Qt::Key_Up:
        return TArrow::Up;
    case Qt::Key_Down:
        return TArrow::Down;
    case Qt::Key_Left:
        return TArrow::Left;
    case Qt::Key_Right:
        return TArrow::Right;
    default:
        return std::nullopt;
    }
}

} // namespace

TForm1::TForm1(QWidget* Parent)
    : QMainWindow(Parent), Host(
                               *this, [this] { Refresh(); },
                               [this](TTimer Which) {
                                   if (Which == TTimer::Playback) {
                                       Timer1Timer(Timer1);
                                   } else if (Which == TTimer::Clock) {
                                       TimeTickerTimer(Host.Timer(TTimer::Clock));
                                   } else {
                                       Session->Tick(Which, Now());
                                       Refresh();
                                   }
                               }) {
    ui.setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The menus and the status bar write in the system's fonts, not the window's.
    ui.MainMenu1->setFont(QApplication::font(ui.MainMenu1));
    for (QMenu* menu : {ui.NGame, ui.NSolution}) {
        menu->setFont(QApplication::font(menu));
    }
    // The status bar keeps its text until the program changes it.
    ui.StatusBar1->setFont(QApplication::font(ui.StatusBar1));
    Fields = new TStatusFields(*ui.StatusBar1, *ui.Panel3);

    QAction* separator = ui.NSolution->insertSeparator(ui.NextMove);
    separator->setObjectName(QStringLiteral("N1"));
    Timer1 = Host.Timer(TTimer::Playback);
    Board = new TBoardView(*ui.Panel4, {ui.Button1, ui.Button2, ui.Button3, ui.Button4, ui.Button5,
                                        ui.Button6, ui.Button7, ui.Button8, ui.Button9});
    Items = AddGameItems(*this, *ui.NGame, *ui.NSolution);
    Items.Controls = {ui.Panel4, ui.NNewGame, ui.NSolve, ui.NextMove, ui.Progress1};
    Items.Progress = ui.Progress1;
    Connect();

    // Destroyed without a close, the window ends the program all the same.
    Gone = std::make_unique<TWindowGone>(*this, [this] { FormClose(this); });
    // What was chosen last; Show Progress is checked as laid out until the player first chooses.
    Session = std::make_unique<TSession>(Host, ChosenSettings(ui.Progress1->isChecked()));

    FormCreate(this);
}

TForm1::~TForm1() {
    // The solvers' last calls write into this window: end their threads while the window is whole.
    Session.reset();
}

void TForm1::Connect() {
    const auto on = [this](QAction* Item, void (TForm1::*Handler)(QObject*)) {
        connect(Item, &QAction::triggered, this, [this, Item, Handler] { (this->*Handler)(Item); });
    };
    on(ui.NNewGame, &TForm1::NNewGameClick);
    on(ui.Progress1, &TForm1::Progress1Click);
    on(ui.NextMove, &TForm1::NextMoveClick);
    on(ui.NSolve, &TForm1::NSolveClick);
    on(ui.NAbout, &TForm1::NAboutClick);
    on(ui.NQuit, &TForm1::NQuitClick);
    on(Items.NUndo, &TForm1::NUndoClick);
    on(Items.NRedo, &TForm1::NRedoClick);
    on(Items.NFewest, &TForm1::NFewestClick);
    on(Items.NRecords, &TForm1::NRecordsClick);
    on(Items.NReplay, &TForm1::NReplayClick);
    on(Items.NCopy, &TForm1::NCopyClick);
    on(Items.NPaste, &TForm1::NPasteClick);
    on(Items.NEnter, &TForm1::NEnterClick);
    on(Items.NKeep, &TForm1::NKeepClick);
    on(Items.NReview, &TForm1::NReviewClick);
    on(Items.NStatistics, &TForm1::NStatisticsClick);
    for (QAction* item : Items.NLevels->actions()) {
        on(item, &TForm1::NLevelClick);
    }
    for (QAction* item : Items.NSizes->actions()) {
        on(item, &TForm1::NSizeClick);
    }
    const auto tiles = Board->Tiles();
    auto* preview = new TKeyPreview(*this, {tiles.begin(), tiles.end()},
                                    [this](const QKeyEvent& Press) { return PreviewKey(Press); });
    for (QPushButton* tile : tiles) {
        connect(tile, &QPushButton::clicked, this, [this, tile] { Button2Click(tile); });
    }
    connect(Board, &TBoardView::TileMade, this, [this, preview](QPushButton* Tile) {
        connect(Tile, &QPushButton::clicked, this, [this, Tile] { Button2Click(Tile); });
        preview->Watch(*Tile);
    });
}

void TForm1::SetProgressForm(TForm2* Form) {
    Form2 = Form;
    Host.SetProgressForm(Form, [this] {
        Session->Break();
        Refresh();
    });
}

void TForm1::StartPosition(const TBoard& Start) {
    Session->StartPosition(Start, Now());
    Refresh();
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    Session->Start(Now());
    Refresh();
}

void TForm1::ApplyChineseCaptions() {
    // The Chinese captions are the source text: a catalogue gives any other language.
    const int width = Session->Game().Width();
    setWindowTitle(tr("Mosaro游戏(%1x%1 数字版)").arg(width));
    ui.NGame->setTitle(tr("游戏(&G)"));
    ui.NNewGame->setText(tr("新游戏"));
    ui.NSolution->setTitle(tr("答案(&S)"));
    ui.NAbout->setText(tr("关于(&A)"));
    ui.NQuit->setText(tr("退出(&Q)"));
    ui.Progress1->setText(tr("显示求解过程(&P)"));
    ui.NextMove->setText(tr("移动下一步"));
    ui.NSolve->setText(tr("自动完成"));
    // Each size has its own bands.
    Items.NameLevels(width);
}

void TForm1::Refresh() {
    if (!Session) {
        return;
    }
    const TView view = Session->View(Now());
    if (view.Width != CaptionedWidth) {
        // The new size's tiles first: the old size's board is drawn no more.
        CaptionedWidth = view.Width;
        Board->SetWidth(view.Width);
        ApplyChineseCaptions();
    }
    if (view.Board != Board->Drawn()) {
        Board->Show(view.Board);
    }
    Fields->SetText(StatusText(view.Status));
    if (view.FewestShown) {
        Fields->ShowFewest(view.Fewest);
    } else {
        Fields->HideFewest();
    }
    if (view.Time) {
        Fields->ShowTime(*view.Time);
    } else {
        Fields->HideTime();
    }
    if (view.Win) {
        Fields->ShowResult(view.Win->Optimum, view.Win->Moves, view.Win->Hints,
                           view.Timed ? std::optional(view.Win->Time) : std::nullopt);
    } else {
        Fields->HideResult();
    }
    // A refused position's reason first, then what is wrong with the files the game keeps.
    const QString refusal = view.Refused ? RefusalText(*view.Refused) : QString();
    const QString notice = NoticeText(view.Notice);
    Fields->Say(refusal.isEmpty() || notice.isEmpty() ? refusal + notice
                                                      : refusal + QLatin1Char('\n') + notice);
    Items.Show(view);
    if (view.RecordsVersion != RecordsShown) {
        RecordsShown = view.RecordsVersion;
        ShowRecords(false);
    }
    FollowLookBack(view);
}

void TForm1::Progress1Click(QObject* /*Sender*/) {
    Items.Forget();
    // QAction has already flipped the check mark by the time it reports the click.
    GameSettings().setValue(QStringLiteral("progress"), ui.Progress1->isChecked());
    Session->SetShowProgress(ui.Progress1->isChecked());
}

void TForm1::NQuitClick(QObject* /*Sender*/) {
    close();
}

void TForm1::closeEvent(QCloseEvent* Event) {
    FormClose(this);
    Event->accept();
}

void TForm1::FormClose(QObject* /*Sender*/) {
    // A running solve or playback ends here, before any window it writes to goes away; a win
    // whose save failed is tried once more, and if it still cannot be kept, the player hears so.
    if (!Session->Close()) {
        QMessageBox::warning(this, tr("最佳成绩"),
                             RecordsTroublesText(Session->Unsaved()) + QLatin1Char('\n') +
                                 tr("这次赢下的局没能存进成绩记录。"));
    }
    if (Form2) {
        Form2->hide();
    }
    // The main window's closing ends the program, whatever was still queued for it.
    QCoreApplication::quit();
}

void TForm1::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    if (Centred) {
        return;
    }
    Centred = true;
    PlaceByFrame(*this, CentredOn);
}

bool TForm1::PreviewKey(const QKeyEvent& Press) {
    if (FormKeyDown(Press)) {
        return true;
    }
    std::optional<char> key = KeyChar(Press);
    if (!key) {
        return false;
    }
    FormKeyPress(this, *key);
    return *key == 0;
}

// A menu item's status tip goes where the player reads the status, and away again.
bool TForm1::event(QEvent* Event) {
    if (Event->type() == QEvent::StatusTip) {
        Fields->ShowTip(static_cast<QStatusTipEvent*>(Event)->tip());
        return true;
    }
    return QMainWindow::event(Event);
}

void TForm1::Button2Click(QObject* Sender) {
    Session->Click(Sender->property("Tag").toInt(), Now());
    Refresh();
}

// The arrow keys slide the tile on that side of the empty cell into it, as a click on it would.
bool TForm1::FormKeyDown(const QKeyEvent& Press) {
    const std::optional<TArrow> arrow = Arrow(Press.key());
    if (!arrow) {
        return false;
    }
    if ((Press.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    // A player at the keyboard sees which tile has the focus.
    if (!testAttribute(Qt::WA_KeyboardFocusChange)) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focused = focusWidget()) {
            focused->update();
        }
    }
    Session->Arrow(*arrow, Now());
    Refresh();
    return true;
}

void TForm1::NNewGameClick(QObject* /*Sender*/) {
    Session->NewGame(Now());
    Refresh();
}

void TForm1::NSolveClick(QObject* /*Sender*/) {
    Session->Solve(Now());
    Refresh();
}

void TForm1::NextMoveClick(QObject* /*Sender*/) {
    Session->NextMove(Now());
    Refresh();
}

void TForm1::Timer1Timer(QObject* /*Sender*/) {
    Session->Tick(TTimer::Playback, Now());
    Refresh();
}

void TForm1::TimeTickerTimer(QObject* /*Sender*/) {
    Session->Tick(TTimer::Clock, Now());
    Refresh();
}

void TForm1::FormKeyPress(QObject* /*Sender*/, char& Key) {
    if (Key == EscapeKey) {
        Session->Escape(Now());
        Refresh();
        Key = 0;
    }
}

void TForm1::NUndoClick(QObject* /*Sender*/) {
    Session->Undo(Now());
    Refresh();
}

void TForm1::NRedoClick(QObject* /*Sender*/) {
    Session->Redo(Now());
    Refresh();
}

void TForm1::NFewestClick(QObject* /*Sender*/) {
    Items.Forget();
    GameSettings().setValue(QStringLiteral("fewest"), Items.NFewest->isChecked());
    Session->SetShowFewest(Items.NFewest->isChecked(), Now());
    Refresh();
}

void TForm1::NLevelClick(QObject* Sender) {
    Items.Forget();
    // Choosing a level starts its game, as New Game would; not while New Game cannot, and then
    // the menu keeps ticking the level of the game on the board.
    const int level = static_cast<QAction*>(Sender)->data().toInt();
    if (Session->ChooseLevel(level, Now())) {
        GameSettings().setValue(QStringLiteral("level"), level);
    }
    Refresh();
}

void TForm1::NSizeClick(QObject* Sender) {
    Items.Forget();
    // As a level's item: not while New Game cannot, and then the menu keeps the board's size.
    const int width = static_cast<QAction*>(Sender)->data().toInt();
    if (Session->ChooseWidth(width, Now())) {
        GameSettings().setValue(QStringLiteral("size"), width);
    }
    Refresh();
}

void TForm1::NReplayClick(QObject* /*Sender*/) {
    Session->Replay(Now());
    Refresh();
}

// The records window with the records as they stand: opened, or brought up to date if open.
void TForm1::ShowRecords(bool Open) {
    auto* form = findChild<TFormRecords*>(QStringLiteral("FormRecords"));
    if (!Open && (form == nullptr || !form->isVisible())) {
        return;
    }
    if (form == nullptr) {
        form = new TFormRecords(this);
    }
    form->ShowRecords(Session->Game().Width(), Session->Records(),
                      RecordsTroublesText(Session->RecordsTroubles()));
    if (Open) {
        form->show();
        form->raise();
    }
}

void TForm1::NRecordsClick(QObject* /*Sender*/) {
    Session->OpenRecords();
    Refresh();
    ShowRecords(true);
}

void TForm1::NCopyClick(QObject* /*Sender*/) {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(PositionText(Session->Game().Board())));
}

void TForm1::NPasteClick(QObject* /*Sender*/) {
    Session->EnterPosition(QGuiApplication::clipboard()->text().toStdString(), Now());
    Refresh();
}

void TForm1::NEnterClick(QObject* /*Sender*/) {
    TFormPosition form(this);
    if (form.exec() == QDialog::Accepted) {
        Session->EnterPosition(form.Text().toStdString(), Now());
        Refresh();
    }
}

void TForm1::NKeepClick(QObject* /*Sender*/) {
    Items.Forget();
    GameSettings().setValue(QStringLiteral("keep"), Items.NKeep->isChecked());
    Session->SetKeepGames(Items.NKeep->isChecked(), Now());
    Refresh();
}

void TForm1::FollowLookBack(const TView& View) {
    auto* review = findChild<TFormReview*>(QString(), Qt::FindDirectChildrenOnly);
    if (review != nullptr && review->isVisible()) {
        review->Follow(*Session, View);
    }
    auto* statistics = findChild<TFormStatistics*>(QString(), Qt::FindDirectChildrenOnly);
    if (statistics != nullptr && statistics->isVisible()) {
        statistics->Follow(*Session, View);
    }
}

// The review beside the board, following the game; its rows and points show their boards.
void TForm1::NReviewClick(QObject* /*Sender*/) {
    auto* form = findChild<TFormReview*>(QString(), Qt::FindDirectChildrenOnly);
    if (form == nullptr) {
        form = new TFormReview(*this);
        connect(form, &TFormReview::PeekAsked, this, [this](int Move) {
            Session->Peek(static_cast<std::size_t>(Move), Now());
            Refresh();
        });
        connect(form, &TFormReview::EscapeAsked, this, [this] {
            Session->Escape(Now());
            Refresh();
        });
        connect(form, &TFormReview::Closed, this, [this] {
            Session->CloseReview();
            Refresh();
        });
    }
    // Drawn before it is shown, so that it is placed at the size its rows give it.
    Session->OpenReview();
    form->Follow(*Session, Session->View(Now()));
    form->show();
    form->raise();
    Refresh();
}

// The statistics of the board's size and level, read from the history's file.
void TForm1::NStatisticsClick(QObject* /*Sender*/) {
    auto* form = findChild<TFormStatistics*>(QString(), Qt::FindDirectChildrenOnly);
    if (form == nullptr) {
        form = new TFormStatistics(*this);
    }
    Session->OpenStatistics();
    const TView view = Session->View(Now());
    if (!form->isVisible()) {
        form->Choose(view.Width, view.Level);
    }
    form->Follow(*Session, view);
    form->show();
    form->raise();
    form->activateWindow();
    Refresh();
}
