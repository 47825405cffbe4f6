// The review window: the player's game move by move against the fewest moves, as a chart and as
// a table, beside the board. It follows the session's review while open; choosing a row or a
// point asks for that board on the main board.
#pragma once

#include <QWidget>

#include <cstdint>

#include "session.h"

class QChartView;
class QLabel;
class QLineSeries;
class QTableWidget;

class TFormReview final : public QWidget {
    Q_OBJECT

public:
    explicit TFormReview(QWidget& MainForm);

    // Draws the session's review again when its version in View has changed, and lets go of
    // the row chosen once the tiles no longer show a board of the review.
    void Follow(const TSession& Session, const TView& View);
    // Draws Review, none where the board's Width has none.
    void ShowReview(const TReview* Review, int Width);

signals:
    // The board after Move slides (0: the start) on the main board.
    void PeekAsked(int Move);
    // Esc: the game's board back.
    void EscapeAsked();
    void Closed();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void ShowRows(const TReview& Review, int Width);
    void ShowChart(const TReview& Review);
    void ShowSummary(const TReview& Review);
    void Clear(const QString& Why);
    void Chosen(int Row);

    QWidget& MainForm;
    QLabel* Summary = nullptr;
    QChartView* Chart = nullptr;
    QTableWidget* Grid = nullptr;
    QLabel* Note = nullptr;
    QLineSeries* Fewest = nullptr;
    QLineSeries* Ideal = nullptr;
    QLineSeries* Detours = nullptr;
    QLineSeries* Hints = nullptr;
    QLineSeries* Played = nullptr;
    std::uint64_t ShownVersion = 0;
    bool Shown = false;   // a version has been drawn
    bool Peeking = false; // the tiles showed a board of the review at the last look
    // The columns were fitted to figures of this many digits, on a board of this width.
    int FittedDigits = 0;
    int FittedWidth = 0;
};
