// What the review and the statistics windows share: tables whose columns hold their widest texts
// whole, charts drawn as both draw them, and a place beside the main window.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

class QChartView;
class QLineSeries;
class QTableView;
class QValueAxis;
class QWidget;

// Each column at least as wide as its header and as the widest of its texts in Widest (a list a
// column, none for a column that keeps its width), and the table at least as wide as its columns
// and its scroll bar, so that the window never cuts a text or hides a column.
void FitColumns(QTableView& Table, const std::vector<QStringList>& Widest);

// A chart view named Name with a chart that draws at once, without animations (the figures come
// one by one), and its legend beneath it.
QChartView* NewChartView(QWidget& Parent, const QString& Name);

// The axis from 0 to Most or a little beyond, at most Intervals between its ticks, each a whole
// 1, 2 or 5 times a power of ten: a chart cuts its labels short where they stand closer.
void SetAxis(QValueAxis& Axis, double Most, int Intervals);

// A series of marks without a line: a round mark of Colour, Size pixels across, at each point,
// which the series paints in one go. (A scatter series makes an item of each point: ten thousand
// points take it a third of a second; these, milliseconds.)
QLineSeries* NewMarks(const QString& Name, const QColor& Colour, int Size);

// Places Window, about to be shown, beside the main window: level with its top, right of it, or
// left of it where only the left has room; where neither has, on the side with more, over the
// main window as little as the screen allows.
void PlaceBeside(QWidget& Window, const QWidget& Main);
