// The records window: a read-only table, what counts as a best, a line about the file's trouble,
// and a close button.
#include "recordsform.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>
#include <span>
#include <vector>

#include "leveldraw.h"
#include "solve.h"
#include "statusfields.h"

namespace {

// By the level's number; the shuffle's first.
constexpr const char* LevelWords[] = {
    QT_TRANSLATE_NOOP("TFormRecords", "随机打乱"), QT_TRANSLATE_NOOP("TFormRecords", "简单"),
    QT_TRANSLATE_NOOP("TFormRecords", "中等"), QT_TRANSLATE_NOOP("TFormRecords", "困难"),
    QT_TRANSLATE_NOOP("TFormRecords", "专家")};
// A level's number indexes LevelWords directly, so a level added to Levels without a word here
// stops the build instead of reading past the array.
static_assert(std::size(LevelWords) == Levels.size());

} // namespace

TFormRecords::TFormRecords(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("FormRecords"));
    setWindowTitle(tr("最佳成绩"));
    auto* layout = new QVBoxLayout(this);
    // Four rows for the five levels less one, as a starting size only: ShowRecords sets the row
    // count for the board it is given.
    Grid = new QTableWidget(static_cast<int>(Levels.size()) - 1, 4, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAccessibleName(tr("各难度的最佳成绩"));
    Grid->setHorizontalHeaderLabels({tr("难度"), tr("胜局"), tr("超出最少步数"), tr("用时")});
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    layout->addWidget(Grid);
    auto* rule = new QLabel(tr("最佳成绩只算不用提示、不撤销、不显示最少步数赢下的局；"
                               "自动完成走完的局不算胜局。"),
                            this);
    rule->setObjectName(QStringLiteral("Rule"));
    rule->setWordWrap(true);
    layout->addWidget(rule);
    Problem = new QLabel(this);
    Problem->setObjectName(QStringLiteral("Problem"));
    Problem->setWordWrap(true);
    Problem->hide();
    layout->addWidget(Problem);
    auto* close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("Button1"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
}

QString TFormRecords::LevelName(int Width, int Level) {
    const QString name = tr(LevelWords[static_cast<std::size_t>(Level)]);
    const std::span<const TLevel> bands = Offer(Width).Levels;
    if (Level == ShuffleLevel || Level >= static_cast<int>(bands.size())) {
        return name;
    }
    const TLevel& band = bands[static_cast<std::size_t>(Level)];
    return tr("%1（%2–%3步）").arg(name).arg(band.Least).arg(band.Most);
}

void TFormRecords::ShowRecords(int Width, const TRecords& Records, const QString& ProblemText) {
    // The levels of the board's size that go into the records: not the 3x3 shuffle, and on 5x5
    // the one draw, whose best is its fewest moves since no optimum is known there.
    std::vector<int> levels;
    const int count = static_cast<int>(Offer(Width).Levels.size());
    for (int level = Offer(Width).IsShuffle(ShuffleLevel) ? 1 : 0; level < count; ++level) {
        levels.push_back(level);
    }
    const bool optimum = Offer(Width).Fewest;
    Grid->setRowCount(static_cast<int>(levels.size()));
    Grid->setHorizontalHeaderItem(2,
                                  new QTableWidgetItem(optimum ? tr("超出最少步数") : tr("步数")));
    for (int row = 0; row < static_cast<int>(levels.size()); ++row) {
        const int level = levels[static_cast<std::size_t>(row)];
        const TLevelRecord& record = Records.At(level);
        const QStringList cells = {
            level == ShuffleLevel ? tr("%1×%1 随机局面").arg(Width) : LevelName(Width, level),
            QString::number(record.Won),
            record.Best ? QString::number(record.Best->Over) : QStringLiteral("-"),
            record.Best ? QString::fromStdString(ClockText(record.Best->Time))
                        : QStringLiteral("-")};
        for (int column = 0; column < cells.size(); ++column) {
            Grid->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
    Problem->setText(ProblemText);
    Problem->setVisible(!ProblemText.isEmpty());
    // The window grows or shrinks with its table, so that no column is out of sight or scrolled
    // away after the figures change.
    Grid->resizeColumnsToContents();
    Grid->horizontalScrollBar()->setValue(0);
    Grid->updateGeometry();
    adjustSize();
}
