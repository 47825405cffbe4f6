// The status bar's rows: the status text, and beneath it, only while there is something to show,
// the game's fields (the fewest moves and the time, the win's comparison, a word about the
// records file). The bar and the window grow by the rows shown, so every field is whole.
#pragma once

#include <QWidget>

#include <optional>

#include "game.h"

class QLabel;
class QStatusBar;

class TStatusFields final : public QWidget {
    Q_OBJECT

public:
    // Takes the place of the bar's one simple text; Frame is the window's body, which holds the
    // bar at its foot.
    TStatusFields(QStatusBar& Bar, QWidget& Frame);

    // The status text, alone on its row as the bar has always shown it.
    QLabel& Text() const { return *StatusText; }

    // The fewest moves from the board shown; none while it is being found out.
    void ShowFewest(std::optional<int> Moves);
    void HideFewest();
    void ShowTime(TMilliseconds Time);
    void HideTime();
    // The won game against the fewest moves its start needed, where that is known; Time only for
    // a timed game.
    void ShowResult(std::optional<int> Optimum, int Moves, int Hints,
                    std::optional<TMilliseconds> Time);
    void HideResult();
    // A word about the records file, where the player looks and a screen reader hears it; an
    // empty text takes it away.
    void Say(const QString& Notice);

    // A menu item's status tip over the status text while the pointer is on it; an empty tip
    // gives the status text back. The status text set meanwhile is kept for that moment.
    void ShowTip(const QString& Tip);
    void SetText(const QString& Text);

private:
    void Show(QLabel& Field, const QString& Text);
    void Hide(QLabel& Field);
    // Grows or shrinks the bar and the window to the rows shown.
    void Fit();

    QStatusBar& Bar;
    QWidget& Frame;
    int BarHeight;   // as the window lays it out with the status text alone
    int FrameHeight; // likewise
    QLabel* StatusText;
    QString Status; // the status text under a tip
    bool Tipped = false;
    QLabel* Fewest;
    QLabel* Time;
    QLabel* Result;
    QLabel* Notice;
};
