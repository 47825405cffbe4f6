// The statistics window: the won games of one size and level, chosen in it, with their averages
// of 5 and of 12, a chart of them game by game, a table sortable by each column and an export to
// a CSV file. It follows the session's history while open.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

#include "averages.h"
#include "session.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QTableView;
class QTableWidget;
class QValueAxis;
class TGamesModel;

class TFormStatistics final : public QWidget {
    Q_OBJECT

public:
    explicit TFormStatistics(QWidget& MainForm);
    ~TFormStatistics() override;

    // The size and level shown, as the window's boxes offer them; a level the size does not keep
    // in its history (the 3x3 shuffle) gives the size's first that it keeps.
    void Choose(int Width, int Level);
    // Draws the session's history again when its version in View has changed.
    void Follow(const TSession& Session, const TView& View);
    // Draws History's games of the size and level chosen, and Problem (its file's troubles).
    void ShowHistory(THistory History, const QString& Problem);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FillLevels(int Level);
    void Redraw();
    void ShowAverages(int Width);
    void ShowChart(int Width);
    void FitGames();
    void Export();
    void Write(const QString& Path);
    int ChosenWidth() const;
    int ChosenLevel() const;

    QWidget& MainForm;
    THistory Games;
    TStatistics Shown;
    std::unique_ptr<TGamesModel> Model;
    QComboBox* Sizes = nullptr;
    QComboBox* Levels = nullptr;
    QLabel* Count = nullptr;
    QTableWidget* Averages = nullptr;
    QChartView* Chart = nullptr;
    QLineSeries* Times = nullptr;
    QLineSeries* TimeLine = nullptr;
    QLineSeries* Overs = nullptr;
    QLineSeries* OverLine = nullptr;
    QValueAxis* OverAxis = nullptr;
    QTableView* Table = nullptr;
    QLabel* Problem = nullptr;
    QLabel* Result = nullptr;
    std::uint64_t ShownVersion = 0;
    bool Drawn = false; // a version of the history has been drawn
};
