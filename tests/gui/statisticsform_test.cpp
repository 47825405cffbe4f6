// The statistics window on the offscreen platform: wins of two sizes shown by the size and level
// chosen, the averages and the chart of a history file against figures worked out by hand, the
// table sorted by each column, the export and its failure, the history file's troubles, and every
// text whole at the largest figures in both languages.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>

#include "averages.h"
#include "boardfixture.h"
#include "distance.h"
#include "export.h"
#include "gamesettings.h"
#include "recordsfile.h"
#include "statisticsform.h"
#include "wholetexts.h"

namespace {

constexpr TWallTime Noon = 1793534400000; // 2026-11-01 12:00 UTC

// Replaces the whole history file with Text. The folder is made first, since opening a file for
// writing does not create the folders above it. The file closes when the function returns, so the
// text is on disk before the caller goes on. A failed ASSERT here ends this function alone, not
// the test that called it.
void WriteHistory(const QByteArray& Text) {
    const QString path = TRecordsFile::HistoryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Text);
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray ReadAll(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 3x3 level-2 history: twelve unaided wins of 10, 20, ... 120 s and 0 to 11 moves over the
// fewest, with an aided win between the fifth and the sixth.
THistory TwelveWins() {
    THistory history;
    for (int game = 0; game < 12; ++game) {
        // The moves less the fewest are simply game: the first game takes 16 moves of 16 in 10 s,
        // the last 27 of 16 in 120 s.
        history.Add(
            TWonGame{Noon + game * 60000, 3, 2, 16 + game, 16, (game + 1) * 10000, 0, true});
    }
    // Finished 1 ms after the fifth win but added last, so its place as the sixth has to come from
    // its finishing time. With 5 s and 14 moves over the fewest it lies outside the other games'
    // ranges, so it would shift the averages if it were counted.
    history.Add(TWonGame{Noon + 4 * 60000 + 1, 3, 2, 30, 16, 5000, 2, false});
    return history;
}

class TStatisticsTest : public TBoardTest {
public:
    // Settings and history left by an earlier test are cleared before the base fixture sets up, so
    // a test starts from the defaults and no games.
    void SetUp() override {
        GameSettings().clear();
        QFile::remove(TRecordsFile::HistoryPath());
        TDistanceTable::Get();
        TBoardTest::SetUp();
    }
    void TearDown() override { Form.reset(); }

    TFormStatistics* Window() const { return Form->findChild<TFormStatistics*>(); }
    // Finds a widget of the window by its object name. Window() is null until the statistics
    // window exists, so this and the helpers built on it are for use after Open.
    template <typename T> T& Part(const char* Name) const {
        T* part = Window()->findChild<T*>(QLatin1String(Name));
        EXPECT_NE(part, nullptr) << Name;
        return *part;
    }
    QTableView& Games() const { return Part<QTableView>("Games"); }
    // Reads the model, not the painted table, so Row counts in the order the model currently gives
    // and a hidden column can still be read.
    QString Cell(int Row, int Column) const {
        return Games().model()->index(Row, Column).data().toString();
    }
    // Row 0 holds times and row 1 moves over the fewest; the columns are the current 5, the best
    // 5, the current 12 and the best 12.
    QString Average(int Row, int Column) const {
        return Part<QTableWidget>("Averages").item(Row, Column)->text();
    }
    void Open() {
        Action(*Form, "NStatistics")->trigger();
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(Window()->isVisible());
        TForm1Probe::SettleFiles(*Form);
    }
    // A game of Level two slides from the goal, won by the player.
    void WinTwoAway(int Width, int Level) {
        Action(*Form, QStringLiteral("NSize%1").arg(Width).toLatin1().constData())->trigger();
        Action(*Form, QStringLiteral("NLevel%1").arg(Level).toLatin1().constData())->trigger();
        ASSERT_TRUE(TForm1Probe::StartDrawn(*Form));
        std::vector<int> cells;
        // On a 3x3 board this gives 1 2 3 / 4 5 6 / 0 7 8, with the gap at cell 6. Clicking cell 7
        // slides tile 7 left and moves the gap to 7; clicking cell 8 then slides tile 8 left and
        // finishes the board. On 4x4 the gap starts at cell 12 and the clicks go to 13 and 14.
        for (int tile = 1; tile < Width * Width - 2; ++tile) {
            cells.push_back(tile);
        }
        cells.insert(cells.end(), {0, Width * Width - 2, Width * Width - 1});
        TForm1Probe::SetBoard(*Form, TBoard::FromCells(Width, cells).value());
        const int empty = Width * Width - 3;
        Click(empty + 1);
        Click(empty + 2);
        ASSERT_TRUE(TForm1Probe::Game(*Form).Won());
        // A 4x4 win waits for its start's figure before it is kept.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return TForm1Probe::Game(*Form).Optimum().has_value(); }, 30000));
        TForm1Probe::SettleFiles(*Form);
    }
    // Picks the item of Box with Data as a player does, by the keyboard.
    void Pick(QComboBox& Box, int Data) {
        // The turns are capped at the number of items, so a value that is missing or cannot be
        // reached fails the check below instead of looping for ever. The direction is worked out
        // again before each key press.
        for (int turn = 0; turn < Box.count() && Box.currentData().toInt() != Data; ++turn) {
            QTest::keyClick(&Box,
                            Box.findData(Data) < Box.currentIndex() ? Qt::Key_Up : Qt::Key_Down);
        }
        ASSERT_EQ(Box.currentData().toInt(), Data);
    }
};

TEST_F(TStatisticsTest, WinsOfTwoSizesEachUnderItsSizeAndLevel) {
    WinTwoAway(3, 1);
    WinTwoAway(4, 0);
    Open();
    // The board's size and level first.
    EXPECT_EQ(Part<QComboBox>("SizeBox").currentText(), QStringLiteral("4×4"));
    EXPECT_EQ(Part<QComboBox>("LevelBox").currentText(), QStringLiteral("随机打乱"));
    ASSERT_EQ(Games().model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("1"));
    // The win happens at the real time of the run, so the form of the date can be checked but not
    // its value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
                    .match(Cell(0, 1))
                    .hasMatch())
        << Cell(0, 1).toStdString();
    // The columns from 2 on are moves, fewest moves, moves over the fewest, time, hints and
    // whether the win was unaided. The time, column 5, is left out here because it is measured as
    // the test runs; the next check asks that it be under ten seconds.
    EXPECT_EQ((QStringList{Cell(0, 2), Cell(0, 3), Cell(0, 4), Cell(0, 6), Cell(0, 7)}),
              (QStringList{"2", "2", "0", "0", "是"}));
    EXPECT_TRUE(Cell(0, 5).startsWith(QStringLiteral("0:00:0"))) << Cell(0, 5).toStdString();
    EXPECT_EQ(Part<QLabel>("Count").text(), QStringLiteral("共1局，其中1局不用帮助"));
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(Average(0, column), QStringLiteral("-")) << "no average of fewer than five";
    }

    // The 3x3 board's: its first level, as the shuffle's games are not kept.
    Pick(Part<QComboBox>("SizeBox"), 3);
    EXPECT_EQ(Part<QComboBox>("LevelBox").count(), 4);
    EXPECT_EQ(Part<QComboBox>("LevelBox").currentData().toInt(), 1);
    ASSERT_EQ(Games().model()->rowCount(), 1);
    EXPECT_EQ((QStringList{Cell(0, 2), Cell(0, 3), Cell(0, 4)}), (QStringList{"2", "2", "0"}));
    Pick(Part<QComboBox>("LevelBox"), 2);
    EXPECT_EQ(Games().model()->rowCount(), 0);
    Pick(Part<QComboBox>("SizeBox"), 5);
    EXPECT_EQ(Games().model()->rowCount(), 0);
    EXPECT_TRUE(Games().isColumnHidden(3) && Games().isColumnHidden(4)) << "no fewest on 5x5";
    // With no fewest known for 5x5, the second row of averages is headed by plain moves instead of
    // moves over the fewest.
    EXPECT_EQ(Part<QTableWidget>("Averages").verticalHeaderItem(1)->text(), QStringLiteral("步数"));
}

// The level is chosen before the window opens because the window starts at the board's own size
// and level. The wins come afterwards, so the rows have to appear without reopening it. Games are
// numbered from the oldest, which is why the newest row reads 2.
TEST_F(TStatisticsTest, FollowsTheWinsWhileOpen) {
    Action(*Form, "NLevel1")->trigger();
    Open();
    EXPECT_EQ(Part<QComboBox>("LevelBox").currentData().toInt(), 1);
    EXPECT_EQ(Games().model()->rowCount(), 0);
    WinTwoAway(3, 1);
    EXPECT_EQ(Games().model()->rowCount(), 1);
    WinTwoAway(3, 1);
    EXPECT_EQ(Games().model()->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("2")) << "the latest first";
}

TEST_F(TStatisticsTest, AveragesAndChartOfAHistoryFile) {
    WriteHistory(QByteArray::fromStdString(TwelveWins().Serialise()));
    Action(*Form, "NLevel2")->trigger();
    Open();
    ASSERT_EQ(Games().model()->rowCount(), 13);
    EXPECT_EQ(Part<QLabel>("Count").text(), QStringLiteral("共13局，其中12局不用帮助"));
    // Of 5: the latest, 80 to 120 s, without 80 and 120; the best, 10 to 50 without 10 and 50.
    // Of 12: 10 to 120 without 10 and 120. The moves over the fewest likewise from 0 to 11.
    EXPECT_EQ((QStringList{Average(0, 0), Average(0, 1), Average(0, 2), Average(0, 3)}),
              (QStringList{"0:01:40.0", "0:00:30.0", "0:01:05.0", "0:01:05.0"}));
    // Likewise (8+9+10)/3 = 9, (1+2+3)/3 = 2, and 1 to 10 averaging 5.5.
    EXPECT_EQ((QStringList{Average(1, 0), Average(1, 1), Average(1, 2), Average(1, 3)}),
              (QStringList{"9.0", "2.0", "5.5", "5.5"}));
    // On the chart each unaided win stands at its number among the level's games; the aided one,
    // the sixth, has none. The running average of 5 begins at the fifth.
    auto& chart = Part<QChartView>("Chart");
    // The series are, in order, the times, their running average of 5, the moves over the fewest
    // and their running average. The cast is unchecked, so Index must name a series of points.
    const auto series = [&chart](int Index) {
        return static_cast<QXYSeries*>(chart.chart()->series().at(Index))->points();
    };
    const QList<QPointF> times = series(0);
    ASSERT_EQ(times.size(), 12);
    EXPECT_EQ(times.at(4), QPointF(5, 50));
    EXPECT_EQ(times.at(5), QPointF(7, 60));
    // The point at 7 averages the unaided wins of 20 to 60 s, stepping over the aided sixth:
    // without 20 and 60 that is 40. Twelve wins give eight points, as the first four have no full
    // five behind them.
    EXPECT_EQ(series(1),
              (QList<QPointF>{
                  {5, 30}, {7, 40}, {8, 50}, {9, 60}, {10, 70}, {11, 80}, {12, 90}, {13, 100}}));
    EXPECT_EQ(series(2).at(12 - 1), QPointF(13, 11));
    EXPECT_EQ(series(3).front(), QPointF(5, 2));
    EXPECT_EQ(chart.accessibleDescription(),
              QStringLiteral("12局不用帮助赢下的局；当前5局平均用时0:01:40.0，超出最少步数9.0"));
}

// The figure a cell's text stands for, for the order of its column.
double Figure(const QString& Text) {
    if (Text == QStringLiteral("是") || Text == QStringLiteral("否")) {
        return Text == QStringLiteral("是") ? 1 : 0;
    }
    if (Text.contains(QLatin1Char('-'))) {
        return Text.size() == 1 ? -1
                                : QDateTime::fromString(Text, QStringLiteral("yyyy-MM-dd HH:mm"))
                                      .toSecsSinceEpoch();
    }
    if (Text.contains(QLatin1Char(':'))) {
        const QStringList parts = Text.split(QLatin1Char(':'));
        return parts[0].toDouble() * 3600 + parts[1].toDouble() * 60 + parts[2].toDouble();
    }
    return Text.toDouble();
}

TEST_F(TStatisticsTest, TheTableSortsByEachColumnBothWays) {
    WriteHistory(QByteArray::fromStdString(TwelveWins().Serialise()));
    Action(*Form, "NLevel2")->trigger();
    Open();
    QHeaderView& header = *Games().horizontalHeader();
    for (int column = 0; column < header.count(); ++column) {
        for (int turn = 0; turn < 2; ++turn) {
            // The click lands five pixels inside the section, at half the header's height. Which
            // way the first click sorts is read from the indicator, not assumed.
            QTest::mouseClick(
                header.viewport(), Qt::LeftButton, {},
                QPoint(header.sectionViewportPosition(column) + 5, header.height() / 2));
            const bool up = header.sortIndicatorOrder() == Qt::AscendingOrder;
            EXPECT_EQ(header.sortIndicatorSection(), column);
            for (int row = 1; row < Games().model()->rowCount(); ++row) {
                const double before = Figure(Cell(row - 1, column));
                const double after = Figure(Cell(row, column));
                // Equal neighbours are allowed, since all the games share a fewest of 16 and the
                // fifth win and the aided one show the same minute.
                EXPECT_TRUE(up ? before <= after : before >= after)
                    << "column " << column << " row " << row << ": " << before << ", " << after;
            }
            if (turn == 1) {
                EXPECT_NE(up, header.property("firstUp").toBool()) << "a second click turns it";
            }
            // Kept on the header to outlast this turn, so that the second click can be compared
            // with the first.
            header.setProperty("firstUp", up);
        }
    }
}

TEST_F(TStatisticsTest, ExportWritesTheGamesShownAndSaysAFailure) {
    const THistory history = TwelveWins();
    WriteHistory(QByteArray::fromStdString(history.Serialise()));
    Action(*Form, "NLevel2")->trigger();
    Open();
    const QTemporaryDir folder;
    // Exports through the dialog to Path. A dialog from an earlier export may still be a child of
    // the window, so the visible one is taken. accept is protected in QFileDialog, hence the call
    // by name.
    const auto exportTo = [this](const QString& Path) {
        QTest::mouseClick(&Part<QPushButton>("Export"), Qt::LeftButton);
        QFileDialog* dialog = nullptr;
        for (QFileDialog* open :
             Window()->findChildren<QFileDialog*>(QStringLiteral("ExportDialog"))) {
            dialog = open->isVisible() ? open : dialog;
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(
            dialog->selectedFiles().value(0).endsWith(QStringLiteral("mosaro-3x3-level2.csv")));
        dialog->selectFile(Path);
        QMetaObject::invokeMethod(dialog, "accept");
    };
    const QString path = folder.filePath(QStringLiteral("games.csv"));
    exportTo(path);
    // The expected text comes from the program's own GamesCsv over the games of this size and
    // level, so this checks which games are written and that the file holds them unchanged, not
    // the CSV format itself.
    const TStatistics shown = Statistics(history, 3, 2);
    EXPECT_EQ(ReadAll(path).toStdString(), GamesCsv(history, shown.Games));
    EXPECT_EQ(Part<QLabel>("Result").text(),
              QStringLiteral("已把13局导出到%1").arg(QDir::toNativeSeparators(path)));

    // Into a "folder" that is a file: no one can write there, not even the superuser.
    const QString blocked = folder.filePath(QStringLiteral("games.csv/again.csv"));
    exportTo(blocked);
    // The reason after the colon comes from the failure, so the comparison stops at the colon.
    EXPECT_TRUE(Part<QLabel>("Result").text().startsWith(
        QStringLiteral("无法导出到%1：").arg(QDir::toNativeSeparators(blocked))))
        << Part<QLabel>("Result").text().toStdString();
    EXPECT_EQ(ReadAll(path).toStdString(), GamesCsv(history, shown.Games)) << "left as it was";
}

TEST_F(TStatisticsTest, TheHistoryFilesTroublesAreSaid) {
    // The first file differs in its header's number and is foreign although a game's line follows;
    // the second has the expected header but a line that is no game.
    const std::vector<std::pair<QByteArray, TFileTrouble>> files = {
        {"mosaro-history 2\n1 3 1 20 16 1000 0 1\n", TFileTrouble::Foreign},
        {"mosaro-history 1\nnot a game\n", TFileTrouble::Corrupt},
    };
    for (const auto& [text, trouble] : files) {
        Form.reset();
        WriteHistory(text);
        // The base's SetUp is called directly, because this fixture's own would remove the history
        // file just written.
        TBoardTest::SetUp();
        Open();
        EXPECT_EQ(Part<QLabel>("Problem").text(), HistoryTroubleText(trouble));
        EXPECT_TRUE(Part<QLabel>("Problem").isVisible());
    }
}

// A history of 10,000 games of one 4x4 level at the largest figures a player reaches: four digits
// of moves and of hints, ten hours less a tenth, and a few 5x5 games.
THistory Largest() {
    THistory history;
    for (int game = 0; game < 10000; ++game) {
        const bool unaided = game % 3 != 0;
        // LL keeps the product in 64 bits: 9999 hours in milliseconds overflow a 32-bit int. The
        // latest game, 9999, takes exactly 35,999,900 ms, shown as 9:59:59.9, and as a multiple of
        // 3 it is an aided one with 9999 hints.
        history.Add(TWonGame{Noon + game * 3600000LL, 4, 4, 9999 - game % 7, 80 - game % 30,
                             36000000 - 100 - (9999 - game) % 50, unaided ? 0 : 9999, unaided});
    }
    // Twelve unaided games, enough to fill the averages of 12 as well as of 5, with no fewest
    // moves as on a 5x5 board.
    for (int game = 0; game < 12; ++game) {
        history.Add(TWonGame{Noon + game, 5, 0, 9999, std::nullopt, 36000000 - 100, 0, true});
    }
    return history;
}

class TStatisticsTexts : public testing::TestWithParam<bool> {};

// The window is built on a bare widget and given its history directly, so no history file is
// involved. The translator goes in before the form is made, so that texts set during construction
// are translated too, and it is declared first so that it outlives the form.
TEST_P(TStatisticsTexts, EveryTextIsWholeAtTheLargestFigures) {
    QTranslator english;
    if (GetParam()) {
        ASSERT_TRUE(english.load(QStringLiteral(":/i18n/mosaro_en.qm")));
        QCoreApplication::installTranslator(&english);
    }
    QWidget main;
    main.show();
    TFormStatistics form(main);
    form.Choose(4, 4);
    QStringList troubles;
    // All four troubles are shown at once, one to a line, so that the message takes more room than
    // a single one would.
    for (const TFileTrouble trouble : {TFileTrouble::Unreadable, TFileTrouble::Foreign,
                                       TFileTrouble::Corrupt, TFileTrouble::CannotSave}) {
        troubles << HistoryTroubleText(trouble);
    }
    form.ShowHistory(Largest(), troubles.join(QLatin1Char('\n')));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    auto* games = form.findChild<QTableView*>(QStringLiteral("Games"));
    ASSERT_EQ(games->model()->rowCount(), 10000);
    EXPECT_EQ(games->model()->index(0, 5).data().toString(), QStringLiteral("9:59:59.9"));
    EXPECT_EQ(Cut(form), "");
    // Pictures are saved when the variable names a folder; the checks do not depend on them.
    if (const QByteArray folder = qgetenv("MOSARO_SCREENSHOTS"); !folder.isEmpty()) {
        form.grab().save(QString::fromLocal8Bit(folder) +
                         (GetParam() ? QStringLiteral("/statistics-largest-en.png")
                                     : QStringLiteral("/statistics-largest-zh.png")));
    }
    // The 5x5 view hides two columns and changes a heading, so its texts are measured again in the
    // new layout.
    form.Choose(5, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(games->model()->rowCount(), 12);
    EXPECT_EQ(Cut(form), "");
    // Does nothing in the Chinese run, where the translator was never installed.
    QCoreApplication::removeTranslator(&english);
}

INSTANTIATE_TEST_SUITE_P(Languages, TStatisticsTexts, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& Info) {
                             // Names the runs by language in the test's output instead of by
                             // number.
                             return Info.param ? "English" : "Chinese";
                         });

} // namespace
