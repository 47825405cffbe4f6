// The review window: a summary line, a chart of the fewest moves after each slide beside the
// ideal line, and a table of the slides; its rows and points ask for their boards.
#include "reviewform.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

#include "lookback.h"

namespace {

// The order is that of the header labels in the constructor and of the sample texts given to
// FitColumns; a new column has to go into all three at the same place. Columns, kept last, is
// their number.
enum TColumn {
    NumberColumn,
    TileColumn,
    CellsColumn,
    ByColumn,
    BeforeColumn,
    AfterColumn,
    DetourColumn,
    Columns
};

// Stands in a cell whose figure has not been worked out yet.
const QString Unknown = QStringLiteral("…");

const QColor FewestColour(40, 100, 200);
const QColor DetourColour(200, 40, 40);
const QColor HintColour(230, 140, 0);
const QColor PlayedColour(130, 60, 170);

// Zero is a real figure and is written "0"; only an absent one becomes the ellipsis.
QString Figure(const std::optional<int>& Moves) {
    return Moves ? QString::number(*Moves) : Unknown;
}

// The tile as the player sees it go: its number and an arrow, "7 ↓"; and the same in words for
// a screen reader.
QString TileText(const TReviewRow& Row, int Width) {
    // Cells are numbered row by row from 0, so a slide down adds Width and one to the right adds
    // 1. On a board 4 wide, from 5 to 9 is a step of 4: down. What matches none of the three tests
    // is drawn as left, so the row must hold a slide between neighbouring cells.
    const int step = Row.To - Row.From;
    const QChar arrow = step == Width    ? QChar(0x2193)
                        : step == -Width ? QChar(0x2191)
                        : step == 1      ? QChar(0x2192)
                                         : QChar(0x2190);
    return QString::number(Row.Tile) + QLatin1Char(' ') + arrow;
}

// The cases must stay the same as in TileText, or the eye and the ear would be told different
// directions.
QString TileWords(const TReviewRow& Row, int Width) {
    const int step = Row.To - Row.From;
    const QString tile = QString::number(Row.Tile);
    if (step == Width) {
        return TFormReview::tr("%1向下").arg(tile);
    }
    if (step == -Width) {
        return TFormReview::tr("%1向上").arg(tile);
    }
    return step == 1 ? TFormReview::tr("%1向右").arg(tile) : TFormReview::tr("%1向左").arg(tile);
}

// Rows and columns are counted from 1 for the player: on a board 4 wide, cell 5 is 5 / 4 + 1 = 2
// and 5 % 4 + 1 = 2, so 5 to 9 reads "(2,2) → (3,2)".
QString CellsText(const TReviewRow& Row, int Width) {
    return QStringLiteral("(%1,%2) → (%3,%4)")
        .arg(Row.From / Width + 1)
        .arg(Row.From % Width + 1)
        .arg(Row.To / Width + 1)
        .arg(Row.To % Width + 1);
}

QString CellsWords(const TReviewRow& Row, int Width) {
    return TFormReview::tr("从第%1行第%2列到第%3行第%4列")
        .arg(Row.From / Width + 1)
        .arg(Row.From % Width + 1)
        .arg(Row.To / Width + 1)
        .arg(Row.To % Width + 1);
}

// ShowRows also measures these three texts to fit their column, so a new kind of slide needs its
// text added there too.
QString ByText(TSlideBy By) {
    switch (By) {
    case TSlideBy::Player:
        return TFormReview::tr("你");
    case TSlideBy::Hint:
        return TFormReview::tr("提示");
    case TSlideBy::Playback:
        return TFormReview::tr("自动完成");
    }
    return {};
}

// Sets a cell's text only when it changes: each change is an event for a screen reader.
void SetCell(QTableWidget& Grid, int Row, int Column, const QString& Text,
             const QString& Words = QString()) {
    QTableWidgetItem* item = Grid.item(Row, Column);
    // Rows added by setRowCount have no items yet; the table owns the one made here.
    if (item == nullptr) {
        item = new QTableWidgetItem;
        Grid.setItem(Row, Column, item);
    }
    if (item->text() != Text) {
        item->setText(Text);
    }
    // A role never set reads as an empty string, so a cell without Words is left alone. When a
    // cell loses its words, the role is emptied, and a screen reader falls back on the visible
    // text.
    if (item->data(Qt::AccessibleTextRole).toString() != Words) {
        item->setData(Qt::AccessibleTextRole, Words.isEmpty() ? QVariant() : QVariant(Words));
    }
}

} // namespace

// Qt::Window makes this a window of its own although it has a parent; the main window still
// deletes it, so the reference to MainForm stays good.
TFormReview::TFormReview(QWidget& MainForm) : QWidget(&MainForm, Qt::Window), MainForm(MainForm) {
    setObjectName(QStringLiteral("FormReview"));
    setWindowTitle(tr("复盘"));
    // It stands beside the game while the player goes on with the keyboard there: showing it
    // must not take the keys from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setWordWrap(true);
    layout->addWidget(Summary);

    Chart = NewChartView(*this, QStringLiteral("Chart"));
    Chart->setAccessibleName(tr("每步之后的最少步数"));
    Chart->setMinimumHeight(220);
    Chart->setFocusPolicy(Qt::TabFocus);
    QChart& chart = *Chart->chart();
    // The series and axes are made without a parent; the chart takes ownership when they are added
    // to it below.
    Fewest = new QLineSeries;
    Fewest->setName(tr("最少步数", "the chart's legend"));
    Fewest->setPen(QPen(FewestColour, 2));
    Fewest->setPointsVisible(true);
    Ideal = new QLineSeries;
    Ideal->setName(tr("理想", "the chart's legend"));
    Ideal->setPen(QPen(Qt::gray, 1.5, Qt::DashLine));
    Detours = NewMarks(tr("绕路（多2步）", "the chart's legend"), DetourColour, 9);
    Hints = NewMarks(tr("提示", "the chart's legend"), HintColour, 9);
    Played = NewMarks(tr("自动完成", "the chart's legend"), PlayedColour, 9);
    auto* moves = new QValueAxis;
    moves->setTitleText(tr("步"));
    moves->setLabelFormat(QStringLiteral("%d"));
    // No title beside the figures: a chart cuts a vertical title short beside narrow labels, and
    // the legend names the line.
    auto* figures = new QValueAxis;
    figures->setLabelFormat(QStringLiteral("%d"));
    chart.addAxis(moves, Qt::AlignBottom);
    chart.addAxis(figures, Qt::AlignLeft);
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{Fewest, Ideal, Detours, Hints, Played}) {
        // The series must be in the chart before an axis is attached to it, and the axes were
        // added above for the same reason.
        chart.addSeries(series);
        series->attachAxis(moves);
        series->attachAxis(figures);
        connect(series, &QXYSeries::clicked, this, [this](const QPointF& Point) {
            // The x of a point is the number of slides made. The ideal line can run past the last
            // slide, so the value is held to the rows there are: with 12 rows, a click at 17.8
            // asks for move 12.
            const int move = std::clamp(qRound(Point.x()), 0, Grid->rowCount());
            if (move > 0) {
                Grid->selectRow(move - 1);
            } else {
                // Move 0 is the opening board, which no row stands for.
                Grid->clearSelection();
            }
            emit PeekAsked(move);
        });
    }
    layout->addWidget(Chart, 1);

    Grid = new QTableWidget(0, Columns, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAccessibleName(tr("每一步"));
    Grid->setHorizontalHeaderLabels({tr("步"), tr("滑块"), tr("从 → 到"), tr("谁走的"),
                                     tr("之前最少"), tr("之后最少"), tr("绕路")});
    // Short headers keep the window narrow enough to stand beside the board; a screen reader
    // hears what they stand for with each cell.
    for (const auto& [column, words] : {std::pair{CellsColumn, tr("从 → 到（行，列）")},
                                        std::pair{BeforeColumn, tr("之前的最少步数")},
                                        std::pair{AfterColumn, tr("之后的最少步数")}}) {
        QTableWidgetItem* header = Grid->horizontalHeaderItem(column);
        header->setData(Qt::AccessibleTextRole, words);
        header->setToolTip(words);
    }
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the chart instead of walking through its cells; the arrow keys
    // still move between rows.
    Grid->setTabKeyNavigation(false);
    Grid->setWordWrap(false);
    Grid->setMinimumHeight(160);
    // A click or Enter on a row shows its board; moving through the rows does not, so that a
    // screen reader's user can read them without the board changing under each.
    connect(Grid, &QTableWidget::clicked, this,
            [this](const QModelIndex& Index) { Chosen(Index.row()); });
    // Where one click also activates a row, both signals come and ask for the same move.
    connect(Grid, &QTableWidget::activated, this,
            [this](const QModelIndex& Index) { Chosen(Index.row()); });
    layout->addWidget(Grid, 1);

    auto* help = new QLabel(tr("点一行或图上的一点，主窗口就显示那一步之后的棋盘；按Esc、"
                               "任一键或点棋盘就回到本局。"),
                            this);
    help->setObjectName(QStringLiteral("Help"));
    help->setWordWrap(true);
    layout->addWidget(help);
    Note = new QLabel(this);
    Note->setObjectName(QStringLiteral("Note"));
    Note->setWordWrap(true);
    Note->hide();
    layout->addWidget(Note);
    auto* close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("Button1"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    // The chart was created first, so without these calls Tab would reach it before the table.
    setTabOrder(Grid, Chart);
    setTabOrder(Chart, close);
    Grid->setFocus();
    resize(420, 560);
}

// Brings the window up to date with the game. The review is laid out again only when its version
// differs from the one shown, so calls in between cost little. Shown covers the first call, when
// ShownVersion does not yet stand for anything on show.
void TFormReview::Follow(const TSession& Session, const TView& View) {
    if (!Shown || View.ReviewVersion != ShownVersion) {
        Shown = true;
        ShownVersion = View.ReviewVersion;
        ShowReview(Session.Review(), View.Width);
    }
    // The game's board is back: no row stands for the board on the tiles any more.
    if (Peeking && !View.Peeking) {
        // Only the change from peeking to not peeking clears the row; a row picked at other times
        // stays.
        Grid->clearSelection();
    }
    // Set after the test above, which needs the value from the call before.
    Peeking = View.Peeking;
}

// A null Review means this board size has none, and the reason takes the place of the figures.
// Otherwise the note goes first, since an earlier board may have left it showing.
void TFormReview::ShowReview(const TReview* Review, int Width) {
    if (Review == nullptr) {
        Clear(tr("%1×%1的棋盘没有复盘：它的最少步数太难算出。").arg(Width));
        return;
    }
    Note->hide();
    ShowRows(*Review, Width);
    ShowChart(*Review);
    ShowSummary(*Review);
}

// Empties each part that ShowReview fills, so that nothing of an earlier game stays beside the
// note. The chart's description carries the reason too, for a screen reader that lands on the
// empty chart.
void TFormReview::Clear(const QString& Why) {
    Grid->setRowCount(0);
    for (QXYSeries* series :
         std::initializer_list<QXYSeries*>{Ideal, Fewest, Detours, Hints, Played}) {
        series->clear();
    }
    Summary->clear();
    Chart->setAccessibleDescription(Why);
    Note->setText(Why);
    Note->show();
}

void TFormReview::ShowRows(const TReview& Review, int Width) {
    const std::vector<TReviewRow>& rows = Review.Rows();
    const int count = static_cast<int>(rows.size());
    // Rows that stay keep their items, which lets SetCell compare old with new; rows beyond count
    // are dropped with theirs.
    Grid->setRowCount(count);
    int most = 0;
    for (int row = 0; row < count; ++row) {
        const TReviewRow& slide = rows[static_cast<std::size_t>(row)];
        // A figure not known yet counts as 0 here, so it never widens the columns.
        most = std::max({most, slide.Before.value_or(0), slide.After.value_or(0)});
        SetCell(*Grid, row, NumberColumn, QString::number(slide.Number));
        SetCell(*Grid, row, TileColumn, TileText(slide, Width), TileWords(slide, Width));
        SetCell(*Grid, row, CellsColumn, CellsText(slide, Width), CellsWords(slide, Width));
        SetCell(*Grid, row, ByColumn, ByText(slide.By));
        SetCell(*Grid, row, BeforeColumn, Figure(slide.Before));
        SetCell(*Grid, row, AfterColumn, Figure(slide.After));
        SetCell(*Grid, row, DetourColumn, slide.Detour() ? QStringLiteral("+2") : QString(),
                slide.Detour() ? tr("绕路，多走2步") : QString());
        // The colour is never taken back: a row that is no detour has an empty cell here, where it
        // cannot be seen.
        if (slide.Detour()) {
            Grid->item(row, DetourColumn)->setForeground(DetourColour);
        }
    }
    // The columns hold the largest figures and the last move's number whole; fitted again only
    // when those grow by a digit.
    const int digits = static_cast<int>(QString::number(std::max(most, count)).size());
    // With a largest figure of 9 and 12 slides, the larger is 12, so digits is 2 and the sample
    // below is "88". Width is compared as well because the samples for the tile and the cells
    // depend on it.
    if (digits != FittedDigits || Width != FittedWidth) {
        FittedDigits = digits;
        FittedWidth = Width;
        const QString number(digits, QLatin1Char('8'));
        // The highest row or column number is the width itself: a board 4 wide is measured with
        // "(4,4) → (4,4)" and tile 15.
        const QString cell = QString::number(Width);
        // Which of the three is widest depends on the translation, so all are measured.
        const QString byTexts[] = {ByText(TSlideBy::Player), ByText(TSlideBy::Hint),
                                   ByText(TSlideBy::Playback)};
        FitColumns(*Grid,
                   {{number},
                    {QString::number(Width * Width - 1) + QStringLiteral(" ") + QChar(0x2193)},
                    {QStringLiteral("(%1,%1) → (%1,%1)").arg(cell)},
                    {byTexts[0], byTexts[1], byTexts[2]},
                    {number, Unknown},
                    {number, Unknown},
                    {QStringLiteral("+2")}});
    }
}

// Collects all the points first and hands them to the chart at the end, axes before series. Marks
// sit on the line of fewest moves, at the height of the same move.
void TFormReview::ShowChart(const TReview& Review) {
    const std::vector<TReviewRow>& rows = Review.Rows();
    QList<QPointF> fewest;
    QList<QPointF> detours;
    QList<QPointF> hints;
    QList<QPointF> played;
    int most = 0;
    // There is one point more than there are slides: point 0 is the opening board and point n the
    // board after slide n.
    for (std::size_t move = 0; move <= rows.size(); ++move) {
        const std::optional<int> figure = Review.Fewest(move);
        // Without a figure there is no height to draw at, so the move gets neither a point nor a
        // mark until the figure is known; the line joins its known neighbours.
        if (!figure) {
            continue;
        }
        const QPointF point(static_cast<qreal>(move), *figure);
        most = std::max(most, *figure);
        fewest.append(point);
        if (move == 0) {
            continue;
        }
        // Point n was reached by slide n, which is row n - 1.
        const TReviewRow& row = rows[move - 1];
        if (row.Detour()) {
            detours.append(point);
        }
        // Separate from the detour test, so a slide can carry both marks at one point.
        if (row.By == TSlideBy::Hint) {
            hints.append(point);
        } else if (row.By == TSlideBy::Playback) {
            played.append(point);
        }
    }
    QList<QPointF> ideal;
    int length = static_cast<int>(rows.size());
    if (const std::optional<int> start = Review.Ideal(0)) {
        // Ideal play comes one move nearer with each slide. From a start of 20 the line falls from
        // (0, 20) to (20, 0), and a game of 26 slides carries it on flat to (26, 0). After only 12
        // slides the axis still reaches 20, so the whole fall is in view.
        ideal = {QPointF(0, *start), QPointF(*start, 0)};
        if (length > *start) {
            ideal.append(QPointF(length, 0));
        }
        length = std::max(length, *start);
        most = std::max(most, *start);
    }
    // The axes first: each change of one lays every point out again (a slide seldom changes them).
    const QList<QAbstractAxis*> axes = Chart->chart()->axes();
    for (QAbstractAxis* axis : axes) {
        // The axes are told apart by their side, as no pointers to them are kept. The casts hold
        // because the constructor adds only QValueAxis objects.
        if (axis->alignment() == Qt::AlignBottom) {
            SetAxis(*static_cast<QValueAxis*>(axis), length, 5);
        } else {
            // One more than the largest figure keeps the highest point off the top edge, and the
            // range from being empty when there are no figures.
            SetAxis(*static_cast<QValueAxis*>(axis), most + 1, 4);
        }
    }
    // replace() swaps the whole list with one signal, where appending would send one for each
    // point.
    Fewest->replace(fewest);
    Ideal->replace(ideal);
    Detours->replace(detours);
    Hints->replace(hints);
    Played->replace(played);
    // The legend names the marks a game has.
    for (QXYSeries* marks : std::initializer_list<QXYSeries*>{Detours, Hints, Played}) {
        // Comes after the replace() calls because count() has to be that of the new marks.
        for (QLegendMarker* marker : Chart->chart()->legend()->markers(marks)) {
            marker->setVisible(marks->count() > 0);
        }
    }
}

// Words the same summary twice: short parts for the label, and full sentences for the chart's
// accessible description. Figures still missing show as "…" in the first and are said to be in the
// making in the second.
void TFormReview::ShowSummary(const TReview& Review) {
    const TReviewSummary summary = Review.Summary();
    const QString start =
        summary.Start ? tr("开局最少%1步").arg(*summary.Start) : tr("开局最少…步");
    QStringList parts = {
        start, tr("你%1步").arg(summary.Moves),
        summary.Complete
            ? tr("绕路%n次，多%1步", nullptr, summary.Detours).arg(summary.DetourMoves())
            : tr("绕路…次"),
        tr("提示%1步").arg(summary.Hints)};
    // Hints are listed even at 0, automatic slides only when there were some.
    if (summary.Played > 0) {
        parts << tr("自动完成%1步").arg(summary.Played);
    }
    const QString line = parts.join(QStringLiteral(" · "));
    if (Summary->text() != line) {
        Summary->setText(line);
    }
    // What the chart shows, in a sentence a screen reader reads out.
    const int slides = static_cast<int>(Review.Rows().size());
    // The total here is the number of rows, whoever made the slides.
    QString sentence =
        summary.Complete
            ? tr("共%n步", nullptr, slides) + tr("，") +
                  tr("绕路%n次，多走%1步", nullptr, summary.Detours).arg(summary.DetourMoves())
            : tr("共%n步", nullptr, slides) + tr("，") + tr("绕路的步数还在计算");
    sentence += tr("；") + (summary.Start ? tr("开局最少需要%1步").arg(*summary.Start)
                                          : tr("开局的最少步数还在计算"));
    // Said when either number is above 0, and then both are given.
    if (summary.Hints + summary.Played > 0) {
        sentence +=
            tr("；") + tr("提示走了%1步，自动完成走了%2步").arg(summary.Hints).arg(summary.Played);
    }
    if (Chart->accessibleDescription() != sentence) {
        Chart->setAccessibleDescription(sentence);
    }
}

// Rows count from 0 and moves from 1: the first row asks for move 1, the board after the first
// slide. The chart's points use the same numbers.
void TFormReview::Chosen(int Row) {
    emit PeekAsked(Row + 1);
}

// Sent before the base class handles the event, so whoever listens runs while the window is still
// on screen.
void TFormReview::closeEvent(QCloseEvent* Event) {
    emit Closed();
    QWidget::closeEvent(Event);
}

// Esc does not close this window, it only sends the signal. Accepting the event ends it here;
// other keys get QWidget's usual handling.
void TFormReview::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        emit EscapeAsked();
        Event->accept();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TFormReview::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // leaves the window where the player put it. Each show by the program places it beside the
    // game again.
    if (!Event->spontaneous()) {
        PlaceBeside(*this, MainForm);
    }
}
