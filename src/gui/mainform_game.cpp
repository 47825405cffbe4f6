// Playing to get better: undo and redo, the fewest moves from here, the win against the optimum,
// levels, sizes, the game's time, records and a replay of the player's own game. The rules are the
// core's game model; these handlers show it and forward commands to it.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include <algorithm>

#include "boardview.h"
#include "distance.h"
#include "fewest.h"
#include "gamesettings.h"
#include "greyitems.h"
#include "mainform.h"
#include "patternfiles.h"
#include "recordsfile.h"
#include "recordsform.h"
#include "solve.h"
#include "statusfields.h"

namespace {

constexpr int TableDelay = 250; // milliseconds after the window's creation

QAction* NewAction(QObject* Parent, const char* Name, const QString& Text) {
    auto* action = new QAction(Text, Parent);
    action->setObjectName(QLatin1String(Name));
    return action;
}

} // namespace

void TForm1::CreateGameCommands() {
    Clock.start();
    // The table takes tens of milliseconds of a core: build it on a thread of its own once the
    // window is on screen, so that it never competes with the first paint. Whoever needs it
    // sooner builds it on first use.
    QTimer::singleShot(TableDelay, this, [this] {
        BuildTable();
        PrepareTables();
    });

    // Its threads report on their own time; the window reads the figures on its own thread.
    Fewest = std::make_unique<TFewestMoves>([this] {
        QMetaObject::invokeMethod(
            this, [this] { FewestFound(); }, Qt::QueuedConnection);
    });

    NUndo = NewAction(this, "NUndo", tr("撤销(&U)"));
    NUndo->setShortcut(QKeySequence::fromString(QStringLiteral("Ctrl+Z")));
    NRedo = NewAction(this, "NRedo", tr("重做(&R)"));
    NRedo->setShortcuts({QKeySequence::fromString(QStringLiteral("Ctrl+Y")),
                         QKeySequence::fromString(QStringLiteral("Ctrl+Shift+Z"))});
    QMenu* sizes = ui.NGame->addMenu(tr("大小(&Z)"));
    sizes->setObjectName(QStringLiteral("NSize"));
    sizes->setFont(ui.NGame->font());
    NSizes = new QActionGroup(this);
    int width = GameSettings().value(QStringLiteral("size"), 3).toInt();
    if (width < TBoard::MinWidth || width > TBoard::MaxWidth) {
        width = 3;
    }
    for (int w = TBoard::MinWidth; w <= TBoard::MaxWidth; ++w) {
        QAction* item = sizes->addAction(tr("&%1×%1").arg(w));
        item->setObjectName(QStringLiteral("NSize%1").arg(w));
        item->setData(w);
        item->setCheckable(true);
        item->setChecked(w == width);
        NSizes->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { NSizeClick(item); });
    }
    QMenu* levels = ui.NGame->addMenu(tr("难度(&D)"));
    levels->setObjectName(QStringLiteral("NLevel"));
    levels->setFont(ui.NGame->font());
    LetGreyItemsSpeak(*levels);
    LetGreyItemsSpeak(*ui.NSolution);
    NLevels = new QActionGroup(this);
    // Start-up opens a game of the level the menu ticks.
    Level = std::clamp(GameSettings().value(QStringLiteral("level"), ShuffleLevel).toInt(),
                       ShuffleLevel, static_cast<int>(Levels.size()) - 1);
    for (int level = 0; level < static_cast<int>(Levels.size()); ++level) {
        QAction* item = levels->addAction(QString());
        item->setObjectName(QStringLiteral("NLevel%1").arg(level));
        item->setData(level);
        item->setCheckable(true);
        item->setChecked(level == Level);
        NLevels->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { NLevelClick(item); });
    }
    ui.NGame->addSeparator();
    ui.NGame->addAction(NUndo);
    ui.NGame->addAction(NRedo);
    ui.NGame->addSeparator();
    NRecords = NewAction(this, "NRecords", tr("最佳成绩(&B)"));
    ui.NGame->addAction(NRecords);

    NFewest = NewAction(this, "NFewest", tr("显示最少步数(&F)"));
    NFewest->setCheckable(true);
    NFewest->setChecked(GameSettings().value(QStringLiteral("fewest"), false).toBool());
    // Checked as laid out until the player first chooses.
    ui.Progress1->setChecked(
        GameSettings().value(QStringLiteral("progress"), ui.Progress1->isChecked()).toBool());
    NReplay = NewAction(this, "NReplay", tr("回放本局(&L)"));
    ui.NSolution->addSeparator();
    ui.NSolution->addAction(NFewest);
    ui.NSolution->addAction(NReplay);

    TimeTicker = new QTimer(this);
    TimeTicker->setObjectName(QStringLiteral("TimeTicker"));
    TimeTicker->setInterval(1000);

    connect(NUndo, &QAction::triggered, this, [this] { NUndoClick(NUndo); });
    connect(NRedo, &QAction::triggered, this, [this] { NRedoClick(NRedo); });
    connect(NFewest, &QAction::triggered, this, [this] { NFewestClick(NFewest); });
    connect(NRecords, &QAction::triggered, this, [this] { NRecordsClick(NRecords); });
    connect(NReplay, &QAction::triggered, this, [this] { NReplayClick(NReplay); });
    connect(TimeTicker, &QTimer::timeout, this, [this] { TimeTickerTimer(TimeTicker); });
    // A solve's start disables the board before it marks itself running: look again on opening.
    connect(ui.NGame, &QMenu::aboutToShow, this, [this] { UpdateGameCommands(); });
    connect(ui.NSolution, &QMenu::aboutToShow, this, [this] { UpdateGameCommands(); });
}

void TForm1::BuildTable() {
    if (TableBuilder.joinable()) {
        return;
    }
    TableBuilder = std::jthread([this] {
        TDistanceTable::Get();
        // The fewest-moves field waits for the table rather than the window for it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                TakeOptimum();
                ShowGameFields(Board->Drawn());
            },
            Qt::QueuedConnection);
    });
}

void TForm1::PrepareTables() {
    // They load on a thread of their own; without a sound file they are built there, and a
    // search waits for them. Only the first call does anything.
    QPointer<TForm1> window(this);
    TPatternStore::Prepare(PatternFiles(), [window](const std::string& Note) {
        QMetaObject::invokeMethod(
            window, [window] { window->TablesBuilt = true; }, Qt::QueuedConnection);
        qWarning("mosaro: %s", Note.c_str());
    });
}

void TForm1::UpdateGameCommands() {
    if (NUndo == nullptr) {
        return;
    }
    const bool free = !Solving && !Playback.IsReplay();
    NUndo->setEnabled(free && Game.CanUndo());
    NRedo->setEnabled(free && Game.CanRedo());
    NReplay->setEnabled(free && Game.CanUndo());
    // A level's or a size's item starts a new game: it can be chosen when New Game can.
    const bool canStart = ui.NNewGame->isEnabled();
    NLevels->setEnabled(canStart && Offer(Game.Width()).HasLevels());
    // The tick is the level New Game starts on the board on show: on 5x5 its one draw.
    NLevels->actions().at(GameLevel())->setChecked(true);
    NSizes->setEnabled(canStart);
    // No one can find the fewest moves of a 5x5 board in a player's time, which the levels need
    // as well: the grey items say so.
    const bool optimal = Offer(Game.Width()).Fewest;
    NFewest->setEnabled(optimal);
    NFewest->setStatusTip(optimal ? QString() : tr("5×5的最少步数太难算出，无法显示"));
    const QString levelTip =
        Offer(Game.Width()).HasLevels() ? QString() : tr("难度只用于3×3和4×4的棋盘");
    for (QAction* level : NLevels->actions()) {
        level->setStatusTip(levelTip);
    }
}

void TForm1::NUndoClick(QObject* /*Sender*/) {
    if (Closed || Solving || Playback.IsReplay() || !Game.Undo()) {
        return;
    }
    Slid();
    BoardChanged();
}

void TForm1::NRedoClick(QObject* /*Sender*/) {
    if (Closed || Solving || Playback.IsReplay() || !Game.Redo(Now())) {
        return;
    }
    Slid();
    BoardChanged();
}

void TForm1::NFewestClick(QObject* /*Sender*/) {
    GameSettings().setValue(QStringLiteral("fewest"), NFewest->isChecked());
    ShowGameFields(Board->Drawn());
}

void TForm1::NLevelClick(QObject* Sender) {
    // Choosing a level starts its game, as New Game would; not while New Game cannot, and then
    // the menu keeps ticking the level of the game on the board.
    if (Closed || !ui.NNewGame->isEnabled()) {
        NLevels->actions().at(Level)->setChecked(true);
        return;
    }
    Level = static_cast<QAction*>(Sender)->data().toInt();
    GameSettings().setValue(QStringLiteral("level"), Level);
    NNewGameClick(Sender);
}

void TForm1::NSizeClick(QObject* Sender) {
    // As a level's item: not while New Game cannot, and then the menu keeps the board's size.
    const int width = static_cast<QAction*>(Sender)->data().toInt();
    if (Closed || !ui.NNewGame->isEnabled()) {
        NSizes->actions().at(Game.Width() - TBoard::MinWidth)->setChecked(true);
        return;
    }
    GameSettings().setValue(QStringLiteral("size"), width);
    SetWidth(width);
}

void TForm1::SetWidth(int Width) {
    if (Width != Game.Width()) {
        // The new size's tiles first: the game's board of the old size is drawn no more.
        Game.NewGame(TBoard::Goal(Width));
        Board->SetWidth(Width);
        ApplyChineseCaptions();
        EnableControls(true);
        // An open records window shows the size on the board.
        ShowRecords(false);
    }
    NNewGameClick(this);
}

// The fields beneath the status text, for the board shown.
void TForm1::ShowGameFields(const TBoard& Shown) {
    if (NFewest == nullptr) {
        return;
    }
    const bool wanted = NFewest->isChecked() && Offer(Shown.Width()).Fewest;
    Fewest->Show(wanted ? std::optional(Shown) : std::nullopt);
    if (!wanted) {
        Fields->HideFewest();
    } else if (Shown.Width() == 4) {
        // Until the search has told it, the field says the figure is coming.
        Game.ShowedFewest();
        Fields->ShowFewest(Fewest->Known(Shown));
    } else {
        Game.ShowedFewest();
        if (TDistanceTable::Ready()) {
            Fields->ShowFewest(TDistanceTable::Get().Distance(ToEngineCells(Shown)));
        } else {
            Fields->ShowFewest(std::nullopt);
            BuildTable();
        }
    }
    UpdateGameCommands();
    if (Game.Won()) {
        ShowWinLine();
    }
    TimeTickerTimer(this);
    if (Game.Clock().Running() && !TimeTicker->isActive()) {
        TimeTicker->start();
    }
}

void TForm1::FewestFound() {
    if (Game.Width() != 4) {
        return;
    }
    const bool unknown = !Game.Optimum();
    TakeOptimum();
    // The win came first: its result and its record take the start's figure now.
    if (unknown && Game.Optimum() && Game.Won()) {
        GameWon();
    }
    if (NFewest->isChecked()) {
        Fields->ShowFewest(Fewest->Known(Board->Drawn()));
    }
}

void TForm1::TimeTickerTimer(QObject* /*Sender*/) {
    if (!Game.Clock().Running()) {
        TimeTicker->stop();
    }
    // Only a timed game shows its time; a won game's is the win's, no one's once the board has
    // left it.
    if (!Game.Timed() || (Game.Won() && !AtWin())) {
        Fields->HideTime();
        return;
    }
    Fields->ShowTime(Game.Clock().Elapsed(Now()));
}

// The win against the optimum; a level's game that the player finished goes into the records.
// The start's fewest moves, where they can be had now: from the 3x3 table (built at once if need
// be), or the 4x4 figure if the finder has found it.
void TForm1::TakeOptimum() {
    if (Game.Optimum()) {
        return;
    }
    if (Game.Width() == 3) {
        Game.SetOptimum(TDistanceTable::Get().Distance(ToEngineCells(Game.Start())));
    } else if (const std::optional<int> optimum = Fewest->Known(Game.Start())) {
        Game.SetOptimum(*optimum);
    }
}

void TForm1::GameWon() {
    TakeOptimum();
    const TWin win = Game.Win();
    // A 4x4 win before the start's figure was found: the result and the records take it when
    // it comes.
    WinWaits = Game.Width() == 4 && !win.Optimum && win.Counts();
    if (!WinWaits) {
        KeepWin();
    }
    ShowWinLine();
}

// The board stands where the winning slide left it, with the win's count.
bool TForm1::AtWin() const {
    return Game.Won() && Game.IsGoal() && Game.MoveCount() == Game.Win().Moves;
}

// The won game's line, while it is true of the board: play that goes on from the win takes it
// away, and a later arrival at the goal with another count does not bring it back.
void TForm1::ShowWinLine() {
    if (!AtWin()) {
        Fields->HideResult();
        return;
    }
    const TWin win = Game.Win();
    Fields->ShowResult(win.Optimum, win.Moves, win.Hints,
                       Game.Timed() ? std::optional(win.Time) : std::nullopt);
}

// The won game into the records, once.
void TForm1::KeepWin() {
    WinWaits = false;
    const TWin win = Game.Win();
    if (!win.Counts()) {
        return;
    }
    RecordsFile().AddWin(win);
    RecordsFile().Save();
    Say(RecordsFile().Problem());
    ShowRecords(false);
}

// The board's size's records, read on first need only: a game that is never won at a level never
// touches the file.
TRecordsFile& TForm1::RecordsFile() {
    std::unique_ptr<TRecordsFile>& file = Records[Game.Width()];
    if (!file) {
        file = std::make_unique<TRecordsFile>(TRecordsFile::DefaultPath(Game.Width()));
        file->Load();
    }
    return *file;
}

// Tells the player what is wrong with the records file, once for each new trouble.
void TForm1::Say(const QString& Problem) {
    if (Problem.isEmpty() || Problem == Said) {
        return;
    }
    Said = Problem;
    Fields->Say(Problem);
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
    form->ShowRecords(Game.Width(), RecordsFile().Records(), RecordsFile().Problem());
    if (Open) {
        form->show();
        form->raise();
    }
}

void TForm1::NRecordsClick(QObject* /*Sender*/) {
    if (Closed) {
        return;
    }
    Say(RecordsFile().Problem());
    ShowRecords(true);
}

// The replay shows the game's slides from its start at the playback's pace; the game itself
// stays as it is.
void TForm1::NReplayClick(QObject* /*Sender*/) {
    if (Closed || Solving || Playback.IsReplay() || !Game.CanUndo()) {
        return;
    }
    StopPlayback();
    // The playback holds the replay now: a solution is found again when next asked for.
    SolutionReady = false;
    Playback = TPlayback(TPlayback::TKind::Replay, Game.ReplayBoards());
    EnableControls(false);
    ShowBoard(Game.Start());
    SetStatusText(QStringLiteral("0/%1").arg(Playback.Count()));
    Timer1->start();
}
