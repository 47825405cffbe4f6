// The statistics window: the boxes that choose a size and a level, the averages, the chart, the
// games' table over a model that makes each text only when it is drawn, and the export.
#include "statisticsform.h"

#include <QAbstractTableModel>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "export.h"
#include "lookback.h"
#include "recordsfile.h"
#include "recordsform.h"

namespace {

// Keeps one history of won games and shows it three ways: averages, a chart, and a table that can
// be sorted. Follow receives a changed history and passes it to ShowHistory, which stores it in
// Games. Redraw then works out Shown, the statistics of the chosen size and level, and the table,
// averages, chart and export all read from that. Shown and the table's model hold indexes into
// Games rather than games, so they must be renewed whenever Games is replaced. A choice in either
// box, or a call to Choose, ends in Redraw too.
const QColor TimeColour(40, 100, 200);
const QColor OverColour(220, 110, 20);
const QString Dash = QStringLiteral("-");

// A time to the tenth of a second, "H:MM:SS.t", the hours not wrapping at a day. In whole
// numbers: the largest time kept has more digits than a double holds.
QString TenthsText(TMilliseconds Time) {
    // Rounds half up on the remainder instead of adding 50 to Time first, which could overflow
    // near the largest value. The carry reaches every field because they are all taken from the
    // rounded tenths: 59960 ms gives 600 tenths and reads 0:01:00.0, and 3725450 ms gives 37255
    // and reads 1:02:05.5.
    const TMilliseconds tenths = Time / 100 + (Time % 100 >= 50 ? 1 : 0);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(tenths / 36000)
        .arg(tenths / 600 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

QString DateText(TWallTime When) {
    // Gives local time. A moment outside what QDateTime can represent is invalid and shows as the
    // dash.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(When);
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : Dash;
}

QString Optional(const std::optional<int>& Figure) {
    // Zero is a known figure and prints as 0; the dash is kept for a figure that is absent.
    return Figure ? QString::number(*Figure) : Dash;
}

QString MovesText(const std::optional<double>& Moves) {
    return Moves ? QString::number(*Moves, 'f', 1) : Dash;
}

// An average time, to the millisecond first.
QString TimeText(const std::optional<double>& Time) {
    // Negative times are raised to zero before rounding, since TenthsText takes remainders and
    // expects none below zero.
    return Time ? TenthsText(static_cast<TMilliseconds>(std::llround(std::max(0.0, *Time)))) : Dash;
}

// The levels a size keeps in its history, as the records do: not the 3x3 shuffle.
std::vector<int> KeptLevels(int Width) {
    // Holds level numbers, not box rows: where a shuffle level is skipped, the numbers after it no
    // longer match their place in the list.
    std::vector<int> levels;
    const TWidthOffer offer = Offer(Width);
    for (int level = 0; level < static_cast<int>(offer.Levels.size()); ++level) {
        if (!offer.IsShuffle(level)) {
            levels.push_back(level);
        }
    }
    return levels;
}

QString OverName(int Width) {
    // Where the size offers no fewest moves there is nothing to be over, so the same figures are
    // named plainly as moves.
    return Offer(Width).Fewest ? TFormStatistics::tr("超出最少步数") : TFormStatistics::tr("步数");
}

} // namespace

// The games of a size and level as the table shows them: each text made when it is drawn, so
// that ten thousand games open at once; sorted by any column, ties in the order played.
class TGamesModel final : public QAbstractTableModel {
public:
    // The values are the column indexes, and Columns, being last, is their count. FitGames lists
    // its sample texts in this same order, so a new column needs a place there as well as in Text,
    // headerData and Key.
    enum TColumn { Number, When, Moves, Fewest, Over, Time, Hints, Unaided, Columns };

    // Keeps a reference, so the history must outlive the model, and replacing its contents changes
    // what the model's indexes mean until Show is called again.
    explicit TGamesModel(const THistory& History) : History(History) {}

    void Show(std::vector<std::size_t> Shown) {
        beginResetModel();
        Games = std::move(Shown);
        // Order starts again as 0, 1, 2 and so on, because positions from the previous list may
        // lie beyond the new one. SortColumn and Descending are left alone, so the player's chosen
        // sorting carries over to another size or level.
        Order.resize(Games.size());
        std::iota(Order.begin(), Order.end(), std::size_t{0});
        Sort();
        endResetModel();
    }

    // Takes a position in Games, not a table row. With Games {4, 7, 9} and Order {2, 1, 0}, row 0
    // is position 2, which is game 9 of the history.
    const TWonGame& Game(std::size_t Position) const { return History.Games()[Games[Position]]; }

    QString Text(std::size_t Position, int Column) const {
        const TWonGame& game = Game(Position);
        switch (Column) {
        case Number:
            // The number comes from the position, not the row, so a game keeps its number however
            // the table is sorted.
            return QString::number(Position + 1);
        case When:
            return DateText(game.When);
        case Moves:
            return QString::number(game.Moves);
        case Fewest:
            return Optional(game.Fewest);
        case Over:
            return Optional(game.Over());
        case Time:
            return TenthsText(game.Time);
        case Hints:
            return QString::number(game.Hints);
        case Unaided:
            return game.Unaided ? TFormStatistics::tr("是") : TFormStatistics::tr("否");
        }
        return {};
    }

    int rowCount(const QModelIndex& Parent) const override {
        // A valid parent would be a cell, and cells have no children in a flat table.
        return Parent.isValid() ? 0 : static_cast<int>(Games.size());
    }
    int columnCount(const QModelIndex& Parent) const override {
        return Parent.isValid() ? 0 : Columns;
    }
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (!Index.isValid()) {
            return {};
        }
        if (Role == Qt::DisplayRole) {
            // The one place where a row becomes a position: Text and Key expect positions, so a
            // row must pass through Order first.
            return Text(Order[static_cast<std::size_t>(Index.row())], Index.column());
        }
        // Figures line up on the right; the date and the yes or no keep the view's default
        // alignment.
        if (Role == Qt::TextAlignmentRole && Index.column() != When && Index.column() != Unaided) {
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) {
            return QAbstractTableModel::headerData(Section, Orientation, Role);
        }
        switch (Section) {
        case Number:
            return TFormStatistics::tr("局");
        case When:
            return TFormStatistics::tr("日期");
        case Moves:
            return TFormStatistics::tr("步数");
        case Fewest:
            return TFormStatistics::tr("最少步数");
        case Over:
            return TFormStatistics::tr("超出");
        case Time:
            return TFormStatistics::tr("用时");
        case Hints:
            return TFormStatistics::tr("提示");
        case Unaided:
            return TFormStatistics::tr("不用帮助");
        }
        return {};
    }
    void sort(int Column, Qt::SortOrder SortOrder) override {
        emit layoutAboutToBeChanged();
        SortColumn = Column;
        Descending = SortOrder == Qt::DescendingOrder;
        // Rearranges Order alone. Games stays in the order played, which the game numbers depend
        // on.
        Sort();
        emit layoutChanged();
    }

private:
    // A figure to sort by; an unknown one before every known.
    long long Key(std::size_t Position) const {
        const TWonGame& game = Game(Position);
        switch (SortColumn) {
        case When:
            return game.When;
        case Moves:
            return game.Moves;
        case Fewest:
            // Going down, the unknown figures therefore come last: 12, 3, 0, then the dashes.
            return game.Fewest.value_or(-1);
        case Over:
            return game.Over().value_or(-1);
        case Time:
            return game.Time;
        case Hints:
            return game.Hints;
        case Unaided:
            return game.Unaided ? 1 : 0;
        default:
            // The Number column, and any column without a case of its own, sorts by the order
            // played.
            return static_cast<long long>(Position);
        }
    }
    void Sort() {
        std::stable_sort(Order.begin(), Order.end(), [this](std::size_t A, std::size_t B) {
            const long long a = Key(A);
            const long long b = Key(B);
            // Equal figures fall back to the position, in the same direction as the sort. If games
            // 2 and 5 both took 40 moves, 2 comes first going up and 5 going down. Positions are
            // distinct, so no two rows compare equal and the order is fully determined.
            return a != b ? (Descending ? a > b : a < b) : (Descending ? A > B : A < B);
        });
    }

    const THistory& History;
    std::vector<std::size_t> Games; // indexes into the history, in the order played
    std::vector<std::size_t> Order; // the rows: positions in Games
    // The latest game on top until a header is clicked; the constructor gives the table's header
    // the same start.
    int SortColumn = Number;
    bool Descending = true;
};

// Builds the window from top to bottom and draws no games: the averages, chart and table are
// filled by the first Redraw. The model is bound to the Games member itself, so it follows each
// history that ShowHistory puts there.
TFormStatistics::TFormStatistics(QWidget& MainForm)
    : QWidget(&MainForm, Qt::Window), MainForm(MainForm),
      Model(std::make_unique<TGamesModel>(Games)) {
    setObjectName(QStringLiteral("FormStatistics"));
    setWindowTitle(tr("统计"));
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    Sizes = new QComboBox(this);
    Sizes->setObjectName(QStringLiteral("SizeBox"));
    for (int width = TBoard::MinWidth; width <= TBoard::MaxWidth; ++width) {
        // The width travels as the item's data, which ChosenWidth and Choose use instead of the
        // row or the text.
        Sizes->addItem(QStringLiteral("%1×%1").arg(width), width);
    }
    Levels = new QComboBox(this);
    Levels->setObjectName(QStringLiteral("LevelBox"));
    Levels->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* sizeLabel = new QLabel(tr("大小(&Z)"), this);
    sizeLabel->setBuddy(Sizes);
    auto* levelLabel = new QLabel(tr("难度(&D)"), this);
    levelLabel->setBuddy(Levels);
    choice->addWidget(sizeLabel);
    choice->addWidget(Sizes);
    choice->addSpacing(12);
    choice->addWidget(levelLabel);
    choice->addWidget(Levels);
    choice->addStretch();
    layout->addLayout(choice);

    Count = new QLabel(this);
    Count->setObjectName(QStringLiteral("Count"));
    Count->setWordWrap(true);
    layout->addWidget(Count);
    Averages = new QTableWidget(2, 4, this);
    Averages->setObjectName(QStringLiteral("Averages"));
    Averages->setAccessibleName(tr("平均"));
    Averages->setHorizontalHeaderLabels(
        {tr("当前5局平均"), tr("最佳5局平均"), tr("当前12局平均"), tr("最佳12局平均")});
    Averages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Averages->setSelectionMode(QAbstractItemView::NoSelection);
    Averages->setFocusPolicy(Qt::TabFocus);
    // Tab then moves on to the next control instead of stepping through the cells.
    Averages->setTabKeyNavigation(false);
    Averages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Averages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Averages->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    Averages->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    layout->addWidget(Averages);
    auto* rule =
        new QLabel(tr("平均只算不用提示、不撤销、不显示最少步数赢下的局：取最近的5局或12局，"
                      "去掉最好和最差的各一局，其余的取平均。"),
                   this);
    rule->setObjectName(QStringLiteral("Rule"));
    rule->setWordWrap(true);
    layout->addWidget(rule);

    Chart = NewChartView(*this, QStringLiteral("Chart"));
    Chart->setAccessibleName(tr("每局的用时和超出最少步数"));
    Chart->setMinimumHeight(160);
    Chart->setFocusPolicy(Qt::TabFocus);
    QChart& chart = *Chart->chart();
    Times = NewMarks(tr("用时（秒）"), TimeColour, 7);
    TimeLine = new QLineSeries;
    TimeLine->setPen(QPen(TimeColour, 2));
    // Left without a name here because it depends on the size; ShowChart sets it.
    Overs = NewMarks(QString(), OverColour, 7);
    OverLine = new QLineSeries;
    OverLine->setPen(QPen(OverColour, 2));
    auto* games = new QValueAxis;
    games->setTitleText(tr("局"));
    games->setLabelFormat(QStringLiteral("%d"));
    // The figures' axes in their series' colours, without titles: a chart cuts a vertical title
    // short beside narrow labels, and the legend names the series.
    auto* times = new QValueAxis;
    times->setLabelFormat(QStringLiteral("%d"));
    times->setLabelsColor(TimeColour);
    OverAxis = new QValueAxis;
    OverAxis->setLabelFormat(QStringLiteral("%d"));
    OverAxis->setLabelsColor(OverColour);
    chart.addAxis(games, Qt::AlignBottom);
    chart.addAxis(times, Qt::AlignLeft);
    chart.addAxis(OverAxis, Qt::AlignRight);
    // The order matters to Qt Charts: the axes and the series must belong to the chart before a
    // series can be attached to an axis. Times are read on the left axis and the moves on the
    // right, each with its own scale, while all four series share the games along the bottom.
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{Times, TimeLine, Overs, OverLine}) {
        chart.addSeries(series);
        series->attachAxis(games);
        series->attachAxis(series == Times || series == TimeLine ? times : OverAxis);
    }
    // The lines need no names of their own in the legend: their colours are their points'.
    for (QLegendMarker* marker :
         chart.legend()->markers(TimeLine) + chart.legend()->markers(OverLine)) {
        marker->setVisible(false);
    }
    layout->addWidget(Chart, 1);
    auto* lines = new QLabel(tr("线是到每一局为止的5局平均。"), this);
    lines->setObjectName(QStringLiteral("Lines"));
    lines->setWordWrap(true);
    layout->addWidget(lines);

    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("Games"));
    Table->setAccessibleName(tr("赢下的局"));
    Table->setModel(Model.get());
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setTabKeyNavigation(false);
    Table->setWordWrap(false);
    Table->setSortingEnabled(true);
    // Sets the header's arrow and the model's order together. Turning sorting on has already
    // sorted once by whatever the header indicated, so this call has to come after it.
    Table->sortByColumn(TGamesModel::Number, Qt::DescendingOrder);
    Table->setMinimumHeight(120);
    layout->addWidget(Table, 1);

    Problem = new QLabel(this);
    Problem->setObjectName(QStringLiteral("Problem"));
    Problem->setWordWrap(true);
    Problem->hide();
    layout->addWidget(Problem);
    Result = new QLabel(this);
    Result->setObjectName(QStringLiteral("Result"));
    Result->setWordWrap(true);
    Result->hide();
    layout->addWidget(Result);
    auto* buttons = new QHBoxLayout;
    auto* exportButton = new QPushButton(tr("导出(&E)…"), this);
    exportButton->setObjectName(QStringLiteral("Export"));
    auto* close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("Button1"));
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(exportButton, &QPushButton::clicked, this, &TFormStatistics::Export);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The activated signal comes from the player's choice, not from setCurrentIndex, so filling
    // the boxes in code does not redraw by itself.
    connect(Sizes, &QComboBox::activated, this, [this] {
        // The old level is read before FillLevels empties the box, so it stays chosen if the new
        // size keeps it too.
        FillLevels(ChosenLevel());
        Redraw();
    });
    connect(Levels, &QComboBox::activated, this, [this] { Redraw(); });
    // Gives the level box an entry before anything asks for ChosenLevel, which would read 0 from
    // an empty box.
    FillLevels(0);
    resize(640, 660);
}

// Defined here because the unique_ptr can delete the model only where TGamesModel is a complete
// type.
TFormStatistics::~TFormStatistics() = default;

int TFormStatistics::ChosenWidth() const {
    return Sizes->currentData().toInt();
}

int TFormStatistics::ChosenLevel() const {
    return Levels->currentData().toInt();
}

void TFormStatistics::Choose(int Width, int Level) {
    // The size goes first, since FillLevels reads it to decide which levels to list. An unknown
    // width gives -1 from findData and falls back to the first size.
    Sizes->setCurrentIndex(std::max(0, Sizes->findData(Width)));
    FillLevels(Level);
    Redraw();
}

// Refills the level box for the chosen size and selects Level, or the first entry if the size does
// not keep it. It does not redraw; its callers do that when they need to.
void TFormStatistics::FillLevels(int Level) {
    const int width = ChosenWidth();
    Levels->clear();
    for (const int level : KeptLevels(width)) {
        Levels->addItem(TFormRecords::LevelName(width, level), level);
    }
    Levels->setCurrentIndex(std::max(0, Levels->findData(Level)));
}

void TFormStatistics::Follow(const TSession& Session, const TView& View) {
    // Drawn lets the first call through whatever the version is. After that an unchanged version
    // returns here, so Follow can be called often at little cost.
    if (Drawn && View.HistoryVersion == ShownVersion) {
        return;
    }
    Drawn = true;
    ShownVersion = View.HistoryVersion;
    ShowHistory(Session.History(), HistoryTroublesText(Session.HistoryTroubles()));
}

void TFormStatistics::ShowHistory(THistory History, const QString& ProblemText) {
    // The model's indexes still belong to the previous history here. Redraw must hand it new ones
    // before the table next asks for a text.
    Games = std::move(History);
    Problem->setText(ProblemText);
    Problem->setVisible(!ProblemText.isEmpty());
    Redraw();
}

void TFormStatistics::Redraw() {
    const int width = ChosenWidth();
    // Must come first: everything below reads Shown, and its indexes hold for the present contents
    // of Games alone.
    Shown = Statistics(Games, width, ChosenLevel());
    // The model gets its own copy of the indexes, while Shown keeps them for the chart, the column
    // widths and the export.
    Model->Show(Shown.Games);
    const bool fewest = Offer(width).Fewest;
    Table->setColumnHidden(TGamesModel::Fewest, !fewest);
    Table->setColumnHidden(TGamesModel::Over, !fewest);
    // The total counts every win of the size and level; the second figure counts the unaided ones,
    // which are what the averages and the chart are made from.
    Count->setText(tr("共%n局，其中%1局不用帮助", nullptr, static_cast<int>(Shown.Games.size()))
                       .arg(Shown.Time.Games.size()));
    ShowAverages(width);
    ShowChart(width);
    FitGames();
}

void TFormStatistics::ShowAverages(int Width) {
    Averages->setVerticalHeaderLabels({tr("用时"), OverName(Width)});
    const TSeries& time = Shown.Time;
    const TSeries& moves = Shown.Moves;
    // Eight texts, row by row in the order of the column headings: cell 6 lands in row 1, column
    // 2, the current average of 12 for the moves.
    const QStringList cells = {TimeText(time.Of5.Current),    TimeText(time.Of5.Best),
                               TimeText(time.Of12.Current),   TimeText(time.Of12.Best),
                               MovesText(moves.Of5.Current),  MovesText(moves.Of5.Best),
                               MovesText(moves.Of12.Current), MovesText(moves.Of12.Best)};
    for (int cell = 0; cell < cells.size(); ++cell) {
        auto* item = new QTableWidgetItem(cells[cell]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table owns its items and deletes the one it replaces, so repeated redraws do not
        // pile up.
        Averages->setItem(cell / 4, cell % 4, item);
    }
    // The widest an average can be: ten hours, and four digits of moves.
    const QStringList widest = {TimeText(36000000.0 - 100), MovesText(9999.9)};
    // Fitted to fixed samples, 9:59:59.9 and 9999.9, rather than to the present averages, so the
    // samples stay the same whichever size and level is chosen.
    FitColumns(*Averages, {widest, widest, widest, widest});
    // The scroll bars are off, so the height has to hold the header, both rows and the frame at
    // top and bottom exactly.
    Averages->setFixedHeight(Averages->horizontalHeader()->sizeHint().height() +
                             Averages->rowHeight(0) + Averages->rowHeight(1) +
                             2 * Averages->frameWidth());
}

void TFormStatistics::ShowChart(int Width) {
    // Each unaided win's figures at its number among the games of the size and level.
    const std::vector<std::size_t>& games = Shown.Games;
    // Turns an index into the history into the number the table shows for that game. With games
    // {4, 7, 9}, game 7 is found at offset 1 and becomes number 2. The binary search needs the
    // indexes in ascending order.
    const auto number = [&games](std::size_t Game) {
        return static_cast<qreal>(std::lower_bound(games.begin(), games.end(), Game) -
                                  games.begin() + 1);
    };
    // Fills the points and the average line of one series and returns the largest figure drawn.
    // Games, Figures and Of5.Running run in parallel, one entry for each unaided win. Scale turns
    // milliseconds into seconds for the times, so 83400 is drawn at 83.4; the moves pass 1.
    const auto points = [&number](const TSeries& Series, double Scale, QList<QPointF>& Marks,
                                  QList<QPointF>& Line) {
        double most = 0;
        for (std::size_t i = 0; i < Series.Games.size(); ++i) {
            const qreal x = number(Series.Games[i]);
            Marks.append(QPointF(x, Series.Figures[i] / Scale));
            // Measuring the points is enough, since an average of them cannot rise above the
            // largest.
            most = std::max(most, Series.Figures[i] / Scale);
            // A game without a running average adds no point to the line, though its own mark is
            // still drawn.
            if (const std::optional<double> mean = Series.Of5.Running[i]) {
                Line.append(QPointF(x, *mean / Scale));
            }
        }
        return most;
    };
    QList<QPointF> times;
    QList<QPointF> timeLine;
    QList<QPointF> overs;
    QList<QPointF> overLine;
    const double mostTime = points(Shown.Time, 1000, times, timeLine);
    const double mostOver = points(Shown.Moves, 1, overs, overLine);
    // Each change of an axis lays every point out again: the axes change with no points in the
    // series, and the points come once.
    const std::initializer_list<std::pair<QXYSeries*, QList<QPointF>*>> series = {
        {Times, &times}, {TimeLine, &timeLine}, {Overs, &overs}, {OverLine, &overLine}};
    for (const auto& [drawn, points] : series) {
        drawn->clear();
    }
    // The bottom axis is told by its side, the right one by its pointer, and what remains is the
    // times' axis. The casts rely on the constructor adding nothing but value axes.
    for (QAbstractAxis* axis : Chart->chart()->axes()) {
        if (axis->alignment() == Qt::AlignBottom) {
            // Runs to the number of all games, not just the unaided ones, so that the marks stand
            // at the table's numbers.
            SetAxis(*static_cast<QValueAxis*>(axis), static_cast<double>(games.size()), 5);
        } else {
            // Three labels: the chart may be short, and closer labels are cut.
            SetAxis(*static_cast<QValueAxis*>(axis), axis == OverAxis ? mostOver : mostTime, 2);
        }
    }
    for (const auto& [drawn, points] : series) {
        // Replaces the whole list in one step, so the chart is laid out once for each series
        // rather than once for each point.
        drawn->replace(*points);
    }
    Overs->setName(OverName(Width));
    const TSeries& time = Shown.Time;
    // Puts the chart into words for screen readers: how many unaided wins there are and the
    // current averages of five.
    Chart->setAccessibleDescription(
        tr("%n局不用帮助赢下的局", nullptr, static_cast<int>(time.Games.size())) + tr("；") +
        tr("当前5局平均用时%1，%2%3")
            .arg(TimeText(time.Of5.Current), OverName(Width), MovesText(Shown.Moves.Of5.Current)));
}

void TFormStatistics::FitGames() {
    // Each column as wide as its widest text among the games shown, found from the largest
    // figure rather than from every row's text.
    int moves = 0;
    int fewest = 0;
    int over = 0;
    int hints = 0;
    TMilliseconds time = 0;
    QStringList dates;
    // Goes through the figures without making any text, so a long history costs one pass of
    // comparisons.
    for (const std::size_t index : Shown.Games) {
        const TWonGame& game = Games.Games()[index];
        moves = std::max(moves, game.Moves);
        // An unknown figure counts as 0 here; the dash it is shown as is measured as a separate
        // sample below.
        fewest = std::max(fewest, game.Fewest.value_or(0));
        over = std::max(over, game.Over().value_or(0));
        hints = std::max(hints, game.Hints);
        time = std::max(time, game.Time);
    }
    // With no games there is no first or last to read. Valid dates share one fixed pattern, so two
    // of them are enough to stand for the column.
    if (!Shown.Games.empty()) {
        dates << DateText(Games.Games()[Shown.Games.front()].When)
              << DateText(Games.Games()[Shown.Games.back()].When);
    }
    // One list of samples for each column, in the order of TColumn. The count of games serves for
    // the first column because the numbers run from 1 up to it.
    FitColumns(*Table, {{QString::number(Shown.Games.size())},
                        dates,
                        {QString::number(moves)},
                        {QString::number(fewest), Dash},
                        {QString::number(over), Dash},
                        {TenthsText(time)},
                        {QString::number(hints)},
                        {tr("是"), tr("否")}});
}

void TFormStatistics::Export() {
    // The suggested name carries the size and the level's number, not its translated name: width 4
    // and level 2 give mosaro-4x4-level2.csv.
    auto* dialog = new QFileDialog(
        this, tr("导出对局"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(
                QStringLiteral("mosaro-%1x%1-level%2.csv").arg(ChosenWidth()).arg(ChosenLevel())),
        tr("CSV文件 (*.csv)"));
    dialog->setObjectName(QStringLiteral("ExportDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    // The dialog deletes itself when closed, so no pointer to it is kept.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, &TFormStatistics::Write);
    // Returns at once instead of waiting for an answer. Write runs later, if a file is chosen;
    // cancelling leaves everything as it was.
    dialog->open();
}

void TFormStatistics::Write(const QString& Path) {
    // Takes the games shown at the moment of writing, in the order played, whatever column the
    // table is sorted by.
    const std::string text = GamesCsv(Games, Shown.Games);
    QSaveFile file(Path);
    // QSaveFile puts the text in a temporary file, and commit moves it into place, so a failed
    // export leaves an existing file as it was. The steps stop at the first failure, and a write
    // shorter than the text counts as one.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(text.data(), static_cast<qint64>(text.size())) ==
                             static_cast<qint64>(text.size()) &&
                         file.commit();
    const QString shownPath = QDir::toNativeSeparators(Path);
    // Path and error go in with a single arg call, so a percent sign and digit inside the path are
    // not taken for a place to fill.
    Result->setText(
        written
            ? tr("已把%n局导出到%1", nullptr, static_cast<int>(Shown.Games.size())).arg(shownPath)
            : tr("无法导出到%1：%2").arg(shownPath, file.errorString()));
    Result->show();
}

void TFormStatistics::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // A spontaneous event comes from the window system, as when a minimised window is restored.
    // Skipping it leaves the window where the player moved it; it is placed beside the main window
    // when the program shows it.
    if (!Event->spontaneous()) {
        PlaceBeside(*this, MainForm);
    }
}
