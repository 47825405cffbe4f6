// The always-on-top progress window: solver counters, animation, clock and break button.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "ui_progress.h"

class TForm2 : public QDialog {
    Q_OBJECT

public:
    // MainForm is the Qt parent and the window this one is placed beside.
    explicit TForm2(QWidget* MainForm);
    ~TForm2() override;

    std::function<void(QObject* Sender)> OnBreak; // may be empty
    // The counters the main window hands to a solver: positions evaluated, and still to go.
    TCaptionLabel* Label5 = nullptr;
    TCaptionLabel* Label3 = nullptr;

    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormHide(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void Button1Click(QObject* Sender);
    void StartProgress();
    void StopProgress();
    // A new solve while the window still shows the last one: the clock starts again from zero.
    void RestartProgress();
    // The second counter's caption: the larger boards' search shows its bound on the moves, the
    // 3x3 one the positions still to go.
    void ShowBound(bool Bound);

    void setVisible(bool Visible) override;

protected:
    void hideEvent(QHideEvent* Event) override;
    void reject() override;

private:
    Ui::TForm2 ui;
    QTimer* Timer1 = new QTimer(this);
    QWidget* MainForm;
    std::array<QPixmap, 8> Frames;      // Frames[0] is "ANI1"
    std::array<QPixmap, 8> SharpFrames; // the same at 2x, for screens with the pixels for it
    int FrameIndex = 1;                 // 1 to 8: the frame the next tick shows
    QElapsedTimer Clock;
};
