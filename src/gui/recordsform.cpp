// The records window: a read-only table, a line about the file's trouble, and a close button.
#include "recordsform.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormRecords::TFormRecords(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("FormRecords"));
    setWindowTitle(tr("最佳成绩"));
    auto* layout = new QVBoxLayout(this);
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

QString TFormRecords::LevelName(int Level) {
    if (Level == ShuffleLevel) {
        return tr("随机打乱");
    }
    const TLevel& band = Levels[static_cast<std::size_t>(Level)];
    return tr("%1–%2步").arg(band.Least).arg(band.Most);
}

QString TFormRecords::TimeText(TMilliseconds Time) {
    const qint64 seconds = Time / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TFormRecords::ShowRecords(const TRecords& Records, const QString& ProblemText) {
    for (int level = 1; level < static_cast<int>(Levels.size()); ++level) {
        const TLevelRecord& record = Records.At(level);
        const QStringList cells = {LevelName(level), QString::number(record.Won),
                                   record.Best ? QString::number(record.Best->Over)
                                               : QStringLiteral("-"),
                                   record.Best ? TimeText(record.Best->Time) : QStringLiteral("-")};
        for (int column = 0; column < cells.size(); ++column) {
            Grid->setItem(level - 1, column, new QTableWidgetItem(cells[column]));
        }
    }
    Problem->setText(ProblemText);
    Problem->setVisible(!ProblemText.isEmpty());
}
