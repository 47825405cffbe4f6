// The main window: the user's moves, new games, solving and playback of a solution.
#include "mainform.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>

#include "boardsolver.h"
#include "boardview.h"
#include "distance.h"
#include "fewest.h"
#include "gamesettings.h"
#include "keypreview.h"
#include "leveldraw.h"
#include "placement.h"
#include "progress.h"
#include "recordsfile.h"
#include "recordsform.h"
#include "solver.h"
#include "statusfields.h"

namespace {

constexpr TCells FirstPosition = {8, 7, 6, 5, 4, 3, 2, 1, 0};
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

TForm1::TForm1(QWidget* Parent) : QMainWindow(Parent) {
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
    SimpleText = &Fields->Text();

    QAction* separator = ui.NSolution->insertSeparator(ui.NextMove);
    separator->setObjectName(QStringLiteral("N1"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1500);
    Timer1->setTimerType(Qt::PreciseTimer);

    connect(ui.NNewGame, &QAction::triggered, this, [this] { NNewGameClick(ui.NNewGame); });
    connect(ui.Progress1, &QAction::triggered, this, [this] { Progress1Click(ui.Progress1); });
    connect(ui.NextMove, &QAction::triggered, this, [this] { NextMoveClick(ui.NextMove); });
    connect(ui.NSolve, &QAction::triggered, this, [this] { NSolveClick(ui.NSolve); });
    connect(ui.NAbout, &QAction::triggered, this, [this] { NAboutClick(ui.NAbout); });
    connect(ui.NQuit, &QAction::triggered, this, [this] { NQuitClick(ui.NQuit); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    SearchWatch = new QTimer(this);
    SearchWatch->setObjectName(QStringLiteral("SearchWatch"));
    SearchWatch->setInterval(16);
    connect(SearchWatch, &QTimer::timeout, this, [this] { WatchSearch(); });

    Board = new TBoardView(*ui.Panel4, {ui.Button1, ui.Button2, ui.Button3, ui.Button4, ui.Button5,
                                        ui.Button6, ui.Button7, ui.Button8, ui.Button9});
    const auto tiles = Board->Tiles();
    KeyPreview = new TKeyPreview(*this, {tiles.begin(), tiles.end()},
                                 [this](const QKeyEvent& Press) { return PreviewKey(Press); });
    for (QPushButton* tile : tiles) {
        connect(tile, &QPushButton::clicked, this, [this, tile] { Button2Click(tile); });
    }
    connect(Board, &TBoardView::TileMade, this, [this](QPushButton* Tile) {
        connect(Tile, &QPushButton::clicked, this, [this, Tile] { Button2Click(Tile); });
        KeyPreview->Watch(*Tile);
    });
    CreateGameCommands();

    FormCreate(this);
}

TForm1::~TForm1() {
    // The solvers' last calls write into this window: end their threads while the window is whole.
    FreeSolver();
    Fewest.reset();
}

void TForm1::SetProgressForm(TForm2* Form) {
    Form2 = Form;
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    Game.NewGame(FromEngineCells(FirstPosition));
    // Start-up opens on the size last chosen, the 3x3 board if none ever was.
    const int width = NSizes->checkedAction()->data().toInt();
    if (width != 3) {
        Game.NewGame(TBoard::Goal(width));
    }
    NNewGameClick(this);
    SolutionReady = false;
    ApplyChineseCaptions();
}

void TForm1::ApplyChineseCaptions() {
    // The Chinese captions are the source text: a catalogue gives any other language.
    setWindowTitle(tr("Mosaro游戏(%1x%1 数字版)").arg(Game.Width()));
    ui.NGame->setTitle(tr("游戏(&G)"));
    ui.NNewGame->setText(tr("新游戏"));
    ui.NSolution->setTitle(tr("答案(&S)"));
    ui.NAbout->setText(tr("关于(&A)"));
    ui.NQuit->setText(tr("退出(&Q)"));
    ui.Progress1->setText(tr("显示求解过程(&P)"));
    ui.NextMove->setText(tr("移动下一步"));
    ui.NSolve->setText(tr("自动完成"));
    // Each size has its own bands.
    for (QAction* item : NLevels->actions()) {
        const int level = item->data().toInt();
        item->setText(tr("%1(&%2)").arg(TFormRecords::LevelName(Game.Width(), level)).arg(level));
    }
}

void TForm1::Progress1Click(QObject* /*Sender*/) {
    // QAction has already flipped the check mark by the time it reports the click.
    GameSettings().setValue(QStringLiteral("progress"), ui.Progress1->isChecked());
}

void TForm1::NQuitClick(QObject* /*Sender*/) {
    close();
}

void TForm1::closeEvent(QCloseEvent* Event) {
    FormClose(this);
    Event->accept();
}

void TForm1::FormClose(QObject* /*Sender*/) {
    // A running solve or playback ends here, before any window it writes to goes away.
    Closed = true;
    Timer1->stop();
    FreeSolver();
    // A win that waits for the start's figure is not lost: the search is on its way.
    if (WinWaits && Fewest->WaitFor(Game.Start(), std::chrono::seconds(5))) {
        FewestFound();
    }
    if (WinWaits) {
        KeepWin();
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

void TForm1::SetStatusText(const QString& Text) {
    Fields->SetText(Text);
}

// A menu item's status tip goes where the player reads the status, and away again.
bool TForm1::event(QEvent* Event) {
    if (Event->type() == QEvent::StatusTip) {
        Fields->ShowTip(static_cast<QStatusTipEvent*>(Event)->tip());
        return true;
    }
    return QMainWindow::event(Event);
}

void TForm1::StartGame(const TBoard& Start, int Level, const std::vector<int>* Solution) {
    // A win still waiting for its start's figure is kept as it stands: counted, not compared.
    if (WinWaits) {
        KeepWin();
    }
    Game.NewGame(Start, Level);
    KnownPath.clear();
    if (Start.Width() == 3 && TDistanceTable::Ready()) {
        Game.SetOptimum(TDistanceTable::Get().Distance(ToEngineCells(Start)));
    }
    // The 4x4 start's figure comes with a level's draw, or is found meanwhile, for the win.
    WinWaits = false;
    Fewest->NewGame(Start);
    if (Solution) {
        Fewest->Learn(Start, *Solution);
        Game.SetOptimum(static_cast<int>(Solution->size()));
    }
    Fields->HideResult();
    Fields->Say({});
    Slid();
    BoardChanged();
}

// After any change of the game's board: the board drawn, and the win that the change made.
void TForm1::Slid() {
    ShowGame();
    if (Game.JustWon()) {
        GameWon();
    }
}

// The user's board is no longer the one any solution or solve was made for.
void TForm1::BoardChanged() {
    SolutionReady = false;
    ++BoardGeneration;
    if (Solving && BoardSolver) {
        // A slide of the player's during a larger board's search: the search, which may take
        // seconds, is for a board no longer shown. (The 3x3 one ends at once anyway.)
        BoardSolver->Break();
        Solving = false;
        EnableControls(true);
    }
    if (Timer1->isActive()) {
        StopPlayback();
    }
    UpdateGameCommands();
}

void TForm1::ShowBoard(const TBoard& Shown) {
    Board->Show(Shown);
    ShowGameFields(Shown);
    const QString count = QString::number(Game.MoveCount());
    SetStatusText(Shown.IsGoal() ? tr("Position solved in %1 move(s).").arg(count)
                                 : tr("Move: %1").arg(count));
}

void TForm1::Button2Click(QObject* Sender) {
    if (Closed) {
        return;
    }
    // The tile is one of a replay's board, not the game's: the player gets the game's board
    // back, and nothing slides.
    if (Playback.IsReplay()) {
        StopPlayback();
        return;
    }
    if (!Game.Slide(Sender->property("Tag").toInt(), TSlideBy::Player, Now())) {
        return;
    }
    Slid();
    BoardChanged();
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
    const int t = Game.Board().ArrowSource(*arrow);
    if (t >= 0) {
        Button2Click(Board->Tiles()[static_cast<std::size_t>(t)]);
    }
    return true;
}

void TForm1::NNewGameClick(QObject* /*Sender*/) {
    if (Closed) {
        return;
    }
    // A fresh seed for every game, from the finest clock at hand.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    const int level = GameLevel();
    if (Game.Width() == 4 && level != ShuffleLevel) {
        // A 4x4 level's board is found by the solver: its tables load in a blink, but where
        // they must be built the game starts with the uniform draw and says why.
        PrepareTables();
        if (TPatternStore::WaitReady(std::chrono::seconds(1))) {
            const TLevelDraw draw = *DrawFourInBand(
                Offer(4).Levels[static_cast<std::size_t>(level)], TPatternStore::Get(), generator);
            StartGame(draw.Board, level, &draw.Cells);
            return;
        }
        StartGame(NewBoard(4, ShuffleLevel, Game.Board(), generator), ShuffleLevel);
        SetStatusText(tr("正在建立求解用的表，需要几秒钟…"));
        return;
    }
    StartGame(NewBoard(Game.Width(), level, Game.Board(), generator));
}

void TForm1::NSolveClick(QObject* /*Sender*/) {
    if (Closed) {
        return;
    }
    PendingAction = 2;
    if (SolutionReady || ResumeKnownPath()) {
        // A playback under way keeps its rhythm: start() would restart the interval.
        if (!Timer1->isActive()) {
            Timer1->start();
        }
    } else {
        StartSolve();
    }
}

void TForm1::NextMoveClick(QObject* /*Sender*/) {
    if (Closed) {
        return;
    }
    PendingAction = 1;
    if (SolutionReady || ResumeKnownPath()) {
        Timer1Timer(this);
    } else {
        StartSolve();
    }
}

// A larger board's search may take seconds: a board on the path of the last solution found, after
// an undo say, takes its next steps from that path. The 3x3 search, instant, runs again as ever.
bool TForm1::ResumeKnownPath() {
    if (Game.Width() == 3) {
        return false;
    }
    const auto at = std::find(KnownPath.begin(), KnownPath.end(), Game.Board());
    if (at == KnownPath.end() || at + 1 == KnownPath.end()) {
        return false;
    }
    Playback = TPlayback(TPlayback::TKind::Solution, std::vector<TBoard>(at + 1, KnownPath.end()));
    SolutionReady = true;
    return true;
}

void TForm1::FreeSolver() {
    // The termination handler runs during these waits and reads the solver through its field.
    if (BoardSolver) {
        BoardSolver->Break();
        BoardSolver->WaitFor();
        BoardSolver.reset();
    }
    if (!Solver) {
        return;
    }
    Solver->EndThread();
    Solver.reset();
}

void TForm1::StartSolve() {
    FreeSolver();
    // Until this solve ends, its list is the solver thread's: a tick meanwhile finds none.
    Playback = TPlayback();
    const bool engine = Game.Width() == 3;
    if (engine) {
        Solver = std::make_unique<TSolver>();
        Solver->SetStart(TMove(ToEngineCells(Game.Board())));
    } else {
        BoardSolver = std::make_unique<TBoardSolver>(Game.Board(), SearchThreads);
    }
    TThread& solver = engine ? static_cast<TThread&>(*Solver) : *BoardSolver;
    SolveGeneration = BoardGeneration;
    solver.OnTerminate = [this](TThread* Sender) { SolverTerminated(Sender); };
    EnableControls(false);
    // Without a sound table file the tables are built first, which takes seconds: say so.
    SetStatusText(engine || TPatternStore::Ready() || !TablesBuilt
                      ? tr("Please wait...")
                      : tr("正在建立求解用的表，需要几秒钟…"));
    Solving = true;
    UpdateGameCommands();
    const bool progress = ui.Progress1->isChecked() && Form2;
    if (Form2) {
        // A window left on screen by an earlier solve does not show this one: its button only
        // hides it.
        Form2->OnBreak = nullptr;
        Form2->ShowBound(!engine);
    }
    if (progress) {
        Form2->OnBreak = [this](QObject* Sender) { BreakSolve(Sender); };
        // Still on screen from the last solve: its clock and button serve this one now.
        if (Form2->isVisible()) {
            Form2->RestartProgress();
        }
        Form2->show();
        Form2->raise();
        if (engine) {
            Solver->EvaluatedLabel = Form2->Label5;
            Solver->ToGoLabel = Form2->Label3;
        }
    }
    if (engine) {
        Solver->ShowProgress = progress;
    } else {
        // The larger boards' search counts on without waiting for anyone: the window reads its
        // counters once a frame, and none of the last search's stays on screen meanwhile.
        SearchShown = progress;
        if (progress) {
            Form2->Label5->SetCaption("0");
            Form2->Label3->SetCaption("");
        }
        SearchSaid = false;
        SearchClock.start();
        SearchWatch->start();
    }
    solver.Resume();
}

// Once a frame while a larger board's search runs: its counters on the progress window, or,
// without it, a word that it is still at work and how to break it.
void TForm1::WatchSearch() {
    if (!BoardSolver || !Solving) {
        SearchWatch->stop();
        return;
    }
    const TSearchProgress& counters = BoardSolver->Progress();
    if (SearchShown && Form2) {
        Form2->Label5->SetCaption(std::to_string(counters.Nodes.load(std::memory_order_relaxed)));
        Form2->Label3->SetCaption(std::to_string(counters.Bound.load(std::memory_order_relaxed)));
    } else if (!SearchSaid && SearchClock.elapsed() >= LongSearch) {
        SearchSaid = true;
        SetStatusText(tr("仍在求解…按Esc键可中断。"));
    }
}

void TForm1::SolverTerminated(TThread* Sender) {
    if (Sender == BoardSolver.get() && BoardSolver) {
        BoardSolverTerminated();
        return;
    }
    std::vector<TBoard> steps;
    for (const auto& step : Solver->Solution) {
        steps.push_back(FromEngineCells(step->Cells));
    }
    // A break that came after the search's last look at the request is a break all the same.
    const int status = Solver->Terminated() ? 2 : Solver->Status.load();
    // The search died (out of memory, say): that says nothing of whether the board can be solved.
    SolveEnded(Solver->FatalException() ? TSolveOutcome::Failed
               : status == 0            ? TSolveOutcome::Solved
               : status == 1            ? TSolveOutcome::Unsolvable
                                        : TSolveOutcome::Broken,
               std::move(steps));
}

// The larger boards' search has ended: its answer, a break, or a failure said as such.
void TForm1::BoardSolverTerminated() {
    SearchWatch->stop();
    const TSearchResult& result = BoardSolver->Result();
    if (Form2 && SearchShown) {
        Form2->Label5->SetCaption(std::to_string(result.Nodes));
        // The last bound tried is the answer's length when it was found; a break keeps its own.
        Form2->Label3->SetCaption(
            std::to_string(result.Status == TSearchStatus::Solved
                               ? static_cast<int>(result.Cells.size())
                               : BoardSolver->Progress().Bound.load(std::memory_order_relaxed)));
    }
    const TSolveOutcome outcome = BoardSolver->FatalException()            ? TSolveOutcome::Failed
                                  : result.Status == TSearchStatus::Solved ? TSolveOutcome::Solved
                                  : result.Status == TSearchStatus::Unsolvable
                                      ? TSolveOutcome::Unsolvable
                                  : result.Status == TSearchStatus::Broken ? TSolveOutcome::Broken
                                                                           : TSolveOutcome::Failed;
    // The boards on the way are known now: the fewest-moves field shows them without a search.
    if (outcome == TSolveOutcome::Solved && SolveGeneration == BoardGeneration &&
        Offer(Game.Width()).Fewest) {
        Fewest->Learn(Game.Board(), result.Cells);
    }
    SolveEnded(outcome,
               outcome == TSolveOutcome::Solved ? BoardSolver->Steps() : std::vector<TBoard>());
}

// Every solve ends here: its steps become the playback, and Next Move or Solve goes on with them,
// unless the board has changed since the solve began.
void TForm1::SolveEnded(TSolveOutcome Outcome, std::vector<TBoard> Steps) {
    if (Form2) {
        Form2->OnBreak = nullptr;
        Form2->StopProgress();
    }
    if (SolveGeneration != BoardGeneration) {
        // The board moved on while the search ran: its answer is nobody's, and what the player
        // has done since stands. A larger board's slide gave the controls back already.
        if (Solving) {
            Solving = false;
            EnableControls(true);
            ShowGame();
        }
        return;
    }
    Solving = false;
    SetStatusText(QString());
    EnableControls(true);
    const bool any = !Steps.empty();
    Playback = TPlayback(TPlayback::TKind::Solution, std::move(Steps));
    if (Outcome == TSolveOutcome::Solved) {
        SolutionReady = true;
        KnownPath = {Game.Board()};
        KnownPath.insert(KnownPath.end(), Playback.Steps().begin(), Playback.Steps().end());
        if (any) {
            if (PendingAction == 2) {
                EnableControls(false);
                Timer1->start();
            } else if (PendingAction == 1) {
                Timer1Timer(this);
            }
        }
    } else if (Outcome == TSolveOutcome::Unsolvable) {
        SetStatusText(tr("Cannot solve position."));
    } else if (Outcome == TSolveOutcome::Broken) {
        SetStatusText(tr("Break requested."));
    } else {
        SetStatusText(tr("Solve failed."));
    }
}

void TForm1::BreakSolve(QObject* /*Sender*/) {
    if (BoardSolver && Solving) {
        if (BoardSolver->Terminated()) {
            return;
        }
        BoardSolver->Break();
    } else {
        if (!Solver || Solver->Terminated()) {
            return;
        }
        Solver->Terminate();
    }
    SolutionReady = false;
    EnableControls(true);
    SetStatusText(tr("Break requested."));
}

void TForm1::Timer1Timer(QObject* /*Sender*/) {
    if (const TBoard* board = Playback.Step()) {
        if (Playback.IsReplay()) {
            ShowBoard(*board);
        } else {
            // Next Move's step is a hint; Solve's steps are a playback.
            Game.Step(*board, PendingAction == 1 ? TSlideBy::Hint : TSlideBy::Playback, Now());
            Slid();
        }
        const QString step = QString::number(Playback.StepIndex()) + QLatin1Char('/') +
                             QString::number(Playback.Count());
        // The 5x5 board's answer is a good one, quickly found, not the fewest: it says so.
        SetStatusText(Playback.IsReplay() || Offer(Game.Width()).Optimal
                          ? step
                          : tr("%1，一个好的解法，但不是最少步数").arg(step));
    }
    if (Playback.Finished()) {
        StopPlayback();
    }
}

void TForm1::EnableControls(bool Value) {
    ui.Panel4->setEnabled(Value);
    ui.NNewGame->setEnabled(Value);
    ui.NSolve->setEnabled(Value);
    ui.NextMove->setEnabled(Value);
    ui.Progress1->setEnabled(Value);
    UpdateGameCommands();
}

// The one way a playback ends, by Esc, by its last step or by a move of the user's own: the timer
// stops, the controls come back, and a replay gives the board back to the game.
void TForm1::StopPlayback() {
    Timer1->stop();
    if (Playback.IsReplay()) {
        Playback = TPlayback();
        ShowGame();
    }
    EnableControls(true);
}

void TForm1::FormKeyPress(QObject* /*Sender*/, char& Key) {
    if (Key == EscapeKey) {
        // A larger board's search may take a while: Esc breaks it. The 3x3 one is over at once.
        if (Solving && BoardSolver) {
            BreakSolve(this);
        }
        StopPlayback();
        Key = 0;
    }
}
