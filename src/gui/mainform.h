// The main window: the board of nine tiles, the menus, the status bar, new games, solving and
// playback.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <thread>

#include "game.h"
#include "moves.h"
#include "playback.h"
#include "ui_mainform.h"

class QActionGroup;
class QLabel;
class QPushButton;
class QTimer;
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
    void TimeTickerTimer(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    friend class TForm1Probe; // the program's tests look inside through it

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void ApplyChineseCaptions();
    void ShowPosition(const TMove& Shown);
    // The game's board as it stands now.
    void ShowGame() { ShowPosition(TMove(ToEngineCells(Game.Board()))); }
    void StartGame(const TCells& Board);
    void Slid();
    void BoardChanged();
    void CreateGameCommands();
    void BuildTable();
    void UpdateGameCommands();
    void ShowGameFields(const TCells& Shown);
    void GameWon();
    TRecordsFile& RecordsFile();
    void ShowRecords(bool Open);
    void Say(const QString& Problem);
    TMilliseconds Now() const { return Clock.elapsed(); }
    void StartSolve();
    void SolverTerminated(TThread* Sender);
    void BreakSolve(QObject* Sender);
    void EnableControls(bool Value);
    void StopPlayback();
    void FreeSolver();
    void SetStatusText(const QString& Text);
    bool PreviewKey(const QKeyEvent& Press);
    bool FormKeyDown(const QKeyEvent& Press);
    void KeepFocusOnBoard(const QWidget* Focused, const TCells& Before);
    void DescribeBoard(const TMove& Shown);

    Ui::TForm1 ui;
    QTimer* Timer1 = nullptr;
    std::array<QPushButton*, 9> Tiles{};
    TGame Game{TBoard::Goal(3)};
    TCells Drawn{}; // the cells as the tiles show them
    // What Timer1 plays: the solution's steps, from the one at its StepIndex, or a replay.
    TPlayback Playback;
    std::unique_ptr<TSolver> Solver;
    bool SolutionReady = false;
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
    std::array<QIcon, 9> TileIcons; // by tile number; loaded once, drawn on every move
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
    QTimer* TimeTicker = nullptr; // the game's time, once a second
    std::unique_ptr<TRecordsFile> Records;
    std::jthread TableBuilder; // builds the distance table once the window is on screen
};
