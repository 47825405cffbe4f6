// The main window: the board, the menus and the status bar. It forwards each command of the
// player's to the session and draws what the session's view says.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "gamemenus.h"
#include "session.h"
#include "sessionhost.h"
#include "ui_mainform.h"

class TBoardView;
class TForm2;
class TStatusFields;
class TWindowGone;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    // The progress window lives beside the main window and is created after it.
    void SetProgressForm(TForm2* Form);
    // A game from a position of the player's own, of any size.
    void StartPosition(const TBoard& Start);

    // Menu, timer and key handlers: the design's, then the ones that play to get better.
    void NNewGameClick(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Progress1Click(QObject* Sender);
    void NextMoveClick(QObject* Sender);
    void NSolveClick(QObject* Sender);
    void NAboutClick(QObject* Sender);
    void NQuitClick(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void FormKeyPress(QObject* Sender, char& Key);
    void NUndoClick(QObject* Sender);
    void NRedoClick(QObject* Sender);
    void NFewestClick(QObject* Sender);
    void NLevelClick(QObject* Sender);
    void NRecordsClick(QObject* Sender);
    void NReplayClick(QObject* Sender);
    void NSizeClick(QObject* Sender);
    void TimeTickerTimer(QObject* Sender);
    // Positions as text, the games kept, the review and the statistics.
    void NCopyClick(QObject* Sender);
    void NPasteClick(QObject* Sender);
    void NEnterClick(QObject* Sender);
    void NKeepClick(QObject* Sender);
    void NReviewClick(QObject* Sender);
    void NStatisticsClick(QObject* Sender);

protected:
    bool event(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    friend class TForm1Probe; // the program's tests look inside through it

    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void ApplyChineseCaptions();
    void Connect();
    // Draws what the session's view says now.
    void Refresh();
    void ShowRecords(bool Open);
    // The review and statistics windows, while open, follow the session's view.
    void FollowLookBack(const TView& View);
    bool PreviewKey(const QKeyEvent& Press);
    bool FormKeyDown(const QKeyEvent& Press);
    TMilliseconds Now() { return Host.Now(); }

    Ui::TForm1 ui;
    TSessionHost Host;
    std::unique_ptr<TSession> Session;
    std::unique_ptr<TWindowGone> Gone; // ends the program if the window system destroys the window
    TGameItems Items;
    TBoardView* Board = nullptr;
    TStatusFields* Fields = nullptr;
    QTimer* Timer1 = nullptr; // the playback's pace, as laid out
    QPointer<TForm2> Form2;
    int CaptionedWidth = 0;         // the width the captions last named
    std::uint64_t RecordsShown = 0; // the records' version an open records window shows
    bool Centred = false;
};
