// The main window: the board, the menus, the status bar, new games, solving and playback.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>

#include "game.h"
#include "moves.h"
#include "playback.h"
#include "solve.h"
#include "ui_mainform.h"

class QActionGroup;
class QLabel;
class QPushButton;
class QTimer;
class TBoardSolver;
class TBoardView;
class TFewestMoves;
class TKeyPreview;
class TForm2;
class TRecordsFile;
class TSolver;
class TStatusFields;
class TThread;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    // The progress window lives beside the main window and is created after it.
    void SetProgressForm(TForm2* Form);

    // Menu, timer and key handlers.
    void NNewGameClick(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Progress1Click(QObject* Sender);
    void NextMoveClick(QObject* Sender);
    void NSolveClick(QObject* Sender);
    void NAboutClick(QObject* Sender);
    void NQuitClick(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void FormKeyPress(QObject* Sender, char& Key);
    // The commands that play to get better.
    void NUndoClick(QObject* Sender);
    void NRedoClick(QObject* Sender);
    void NFewestClick(QObject* Sender);
    void NLevelClick(QObject* Sender);
    void NRecordsClick(QObject* Sender);
    void NReplayClick(QObject* Sender);
    void NSizeClick(QObject* Sender);
    void TimeTickerTimer(QObject* Sender);

protected:
    bool event(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    friend class TForm1Probe; // the program's tests look inside through it

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void ApplyChineseCaptions();
    void ShowBoard(const TBoard& Shown);
    // The game's board as it stands now.
    void ShowGame() { ShowBoard(Game.Board()); }
    // A new game of Level on Board; Solution, if known, is a fewest-moves path from it.
    void StartGame(const TBoard& Board, int Level, const std::vector<int>* Solution = nullptr);
    void StartGame(const TBoard& Board) { StartGame(Board, GameLevel()); }
    // The larger boards' tables: loaded, or built where no sound file is found, and said so.
    void PrepareTables();
    // A new game on a board of Width: the tiles, the title and the commands follow.
    void SetWidth(int Width);
    void Slid();
    void BoardChanged();
    void CreateGameCommands();
    void BuildTable();
    void UpdateGameCommands();
    void ShowGameFields(const TBoard& Shown);
    // New Game's level on the board's width: the menu's on 3x3 and 4x4, the draw on 5x5.
    int GameLevel() const { return Offer(Game.Width()).HasLevels() ? Level : ShuffleLevel; }
    void TakeOptimum();
    void GameWon();
    bool AtWin() const;
    void ShowWinLine();
    void KeepWin();
    // A 4x4 figure has been found: the field and a win that waited for the start's figure.
    void FewestFound();
    TRecordsFile& RecordsFile();
    void ShowRecords(bool Open);
    void Say(const QString& Problem);
    TMilliseconds Now() const { return Clock.elapsed(); }
    void StartSolve();
    bool ResumeKnownPath();
    void SolverTerminated(TThread* Sender);
    void BoardSolverTerminated();
    enum class TSolveOutcome { Solved, Unsolvable, Broken, Failed };
    void SolveEnded(TSolveOutcome Outcome, std::vector<TBoard> Steps);
    void WatchSearch();
    void BreakSolve(QObject* Sender);
    void EnableControls(bool Value);
    void StopPlayback();
    void FreeSolver();
    void SetStatusText(const QString& Text);
    bool PreviewKey(const QKeyEvent& Press);
    bool FormKeyDown(const QKeyEvent& Press);

    Ui::TForm1 ui;
    QTimer* Timer1 = nullptr;
    TBoardView* Board = nullptr;
    TKeyPreview* KeyPreview = nullptr;
    TGame Game{TBoard::Goal(3)};
    // What Timer1 plays: the solution's steps, from the one at its StepIndex, or a replay.
    TPlayback Playback;
    std::unique_ptr<TSolver> Solver; // the 3x3 board's
    // The larger boards' search, the counters it leaves for the window, and its word when long.
    std::unique_ptr<TBoardSolver> BoardSolver;
    QTimer* SearchWatch = nullptr;
    QElapsedTimer SearchClock;
    bool SearchShown = false;
    bool SearchSaid = false;
    static constexpr int SearchThreads = 2;
    static constexpr int LongSearch = 500; // milliseconds without the progress window
    bool TablesBuilt = false; // no sound file: the larger boards' tables are being built
    bool SolutionReady = false;
    // The boards of the last solution found, from the board it was found for to the goal.
    std::vector<TBoard> KnownPath;
    std::uint8_t PendingAction = 0;
    // From StartSolve until the solver's termination handler: its solution is not ours to read.
    bool Solving = false;
    // Raised by every change the user makes to the board; a solve's result belongs to the
    // generation it started from.
    std::uint64_t BoardGeneration = 0;
    std::uint64_t SolveGeneration = 0;
    // Once the window has closed no command acts, even one already queued for it.
    bool Closed = false;
    bool Centred = false;
    TStatusFields* Fields = nullptr;
    QLabel* SimpleText = nullptr;
    QPointer<TForm2> Form2;

    // Playing to get better: the commands, the fields beneath the status text, the records.
    QElapsedTimer Clock;
    int Level = ShuffleLevel; // what New Game starts; remembered
    QString Said;             // the records file's trouble, once said
    QAction* NUndo = nullptr;
    QAction* NRedo = nullptr;
    QAction* NFewest = nullptr;
    QAction* NRecords = nullptr;
    QAction* NReplay = nullptr;
    QActionGroup* NLevels = nullptr;
    QActionGroup* NSizes = nullptr;
    QTimer* TimeTicker = nullptr;                         // the game's time, once a second
    std::map<int, std::unique_ptr<TRecordsFile>> Records; // by the board's width
    std::jthread TableBuilder; // builds the distance table once the window is on screen
    // The 4x4 board's fewest moves, found on threads of their own.
    std::unique_ptr<TFewestMoves> Fewest;
    // A 4x4 win came before the start's figure: the records wait for it.
    bool WinWaits = false;
};
