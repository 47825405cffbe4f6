// The review's and the statistics' shared parts.
#include "lookback.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "placement.h"

namespace {

// The width an item of the table needs for Text, as its delegate lays the item out.
int ItemWidth(const QTableView& Table, const QString& Text) {
    QStyleOptionViewItem option;
    option.initFrom(&Table);
    option.font = Table.font();
    option.fontMetrics = Table.fontMetrics();
    option.text = Text;
    // The style measures the text only when this flag says that there is one; without it the width
    // would ignore Text.
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    return Table.style()
        ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &Table)
        .width();
}

} // namespace

// Tries steps of 1, 2, 5, 10, 20, 50 and so on until few enough cover the figure, then ends the
// axis on a whole step. For a Most of 37 and 5 Intervals, steps of 1, 2 and 5 would need 37, 19
// and 8 intervals; 10 needs 4, so the axis runs from 0 to 40. Intervals must be at least 1, or no
// step would ever fit.
void SetAxis(QValueAxis& Axis, double Most, int Intervals) {
    // A figure beyond a billion is none a game makes; the axis stops there.
    const auto most = static_cast<int>(std::ceil(std::clamp(Most, 1.0, 1e9)));
    int step = 1;
    // A step still at 1 means none has been found yet: 1 itself cannot fit here, as most is above
    // Intervals.
    for (int scale = 1; step == 1 && most > Intervals; scale *= 10) {
        for (const int factor : {1, 2, 5}) {
            if ((most + factor * scale - 1) / (factor * scale) <= Intervals) {
                step = factor * scale;
                break;
            }
        }
    }
    const int top = (most + step - 1) / step * step;
    Axis.setRange(0, top);
    // Both ends carry a tick, so there is one more than the intervals: 5 for 0 to 40 by 10.
    Axis.setTickCount(top / step + 1);
}

void FitColumns(QTableView& Table, const std::vector<QStringList>& Widest) {
    QHeaderView& header = *Table.horizontalHeader();
    int total = 0;
    for (int column = 0; column < header.count(); ++column) {
        if (Table.isColumnHidden(column)) {
            continue;
        }
        // The grid takes a pixel of each cell.
        int width = header.sectionSizeHint(column);
        // A column past the end of Widest, or with an empty list, gets its header's width.
        if (column < static_cast<int>(Widest.size())) {
            for (const QString& text : Widest[static_cast<std::size_t>(column)]) {
                width = std::max(width, ItemWidth(Table, text) + (Table.showGrid() ? 1 : 0));
            }
        }
        Table.setColumnWidth(column, width);
        total += width;
    }
    const int vertical =
        Table.verticalHeader()->isVisible() ? Table.verticalHeader()->sizeHint().width() : 0;
    // The scroll bar's width is counted even while the rows need none, so that its appearing later
    // takes no room from the columns.
    const int scroll = Table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &Table);
    Table.setMinimumWidth(total + vertical + scroll + 2 * Table.frameWidth());
}

QChartView* NewChartView(QWidget& Parent, const QString& Name) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The view takes ownership of the chart, and Parent owns the view.
    auto* view = new QChartView(chart, &Parent);
    view->setObjectName(Name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// The series has no parent: it is the caller's until a chart takes it.
QLineSeries* NewMarks(const QString& Name, const QColor& Colour, int Size) {
    QImage mark(Size, Size, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Colour.darker(150), 1));
    painter.setBrush(Colour);
    // Inset by half the pen's width, so the outline stays whole within the image: at Size 9 it
    // spans 0 to 9.
    painter.drawEllipse(QRectF(0.5, 0.5, Size - 1, Size - 1));
    auto* series = new QLineSeries;
    series->setName(Name);
    series->setPen(QPen(Colour, 0, Qt::NoPen));
    series->setMarkerSize(Size);
    series->setLightMarker(mark);
    return series;
}

void PlaceBeside(QWidget& Window, const QWidget& Main) {
    PlaceByFrame(
        Window,
        [&Main](const QRect& Area, const QSize& Frame) {
            // Where neither side has room, the side with more, kept on the screen.
            const QRect main = FrameGeometry(Main);
            const int right = Area.right() - main.right();
            const int left = main.left() - Area.left();
            // With 520 pixels free on the right, 1000 on the left and a frame of 600, the window
            // goes left; equal room goes right.
            if (right >= Frame.width() || right >= left) {
                // QRect's right is its last pixel inside, so the next one is the first free.
                return QPoint(main.right() + 1, main.top());
            }
            return QPoint(main.left() - Frame.width(), main.top());
        },
        &Main);
}
