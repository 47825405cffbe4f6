// The main window: the board of nine tiles, the menus, the status bar, new games, solving and
// playback.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

#include "moves.h"
#include "ui_mainform.h"

class QLabel;
class QPushButton;
class QTimer;
class TForm2;
class TSolver;
class TThread;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    // The progress window lives beside the main window and is created after it.
    void SetProgressForm(TForm2* Form);

    Ui::TForm1 ui;
    QTimer* Timer1 = nullptr;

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

    // Read-only views for the program's own tests and tools.
    const TMove& BoardPosition() const { return *Position; }
    int Blank() const { return BlankCell; }
    QString StatusText() const;
    const TSolver* CurrentSolver() const { return Solver.get(); }
    bool IsSolutionReady() const { return SolutionReady; }
    // Starts a game on the given board, as if a new game had ended there.
    void SetBoard(const TCells& Cells);

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void ApplyChineseCaptions();
    void ShowPosition(const TMove& Shown);
    void StartSolve();
    void SolverTerminated(TThread* Sender);
    void BreakSolve(QObject* Sender);
    void EnableControls(bool Value);
    void FreeSolver();
    void SetStatusText(const QString& Text);

    std::array<QPushButton*, 9> Tiles{};
    std::unique_ptr<TMove> Position;
    int BlankCell = 0;
    int StepIndex = 0;
    int MoveCount = 0;
    std::unique_ptr<TSolver> Solver;
    bool SolutionReady = false;
    std::uint8_t PendingAction = 0;
    // From StartSolve until the solver's termination handler: its solution is not ours to read.
    bool Solving = false;
    bool Centred = false;
    QLabel* SimpleText = nullptr;
    QPointer<TForm2> Form2;
};
