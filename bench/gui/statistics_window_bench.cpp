// The statistics window opened from its menu item over a history of 10,000 won games: from the
// item to the window painted with every game in its table and chart. The first opening reads
// the history's file on the session's thread; an opening after it finds the history read.
// Games from a fixed seed, all of one level (every one a row and a point) or spread over them.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

#include "gamesettings.h"
#include "mainform.h"
#include "recordsfile.h"
#include "statisticsform.h"
#include "synchook.h"
#include "wonhistory.h"

namespace {

constexpr int Games = 10000;

// The history's file of 10,000 games; with OneLevel every one of 3x3's first level, the one the
// window opens on.
void WriteHistory(bool OneLevel) {
    const THistory history = WonHistory(Games, OneLevel);
    const QString path = TRecordsFile::HistoryPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QByteArray::fromStdString(history.Serialise()));
}

// Raised by the first painting of the statistics' table and chart once their games are in.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(int Rows) : Rows(Rows) { qApp->installEventFilter(this); }
    ~TPaintWatch() override { qApp->removeEventFilter(this); }

    bool Done() const { return Table && Chart; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            auto* parent = Watched->parent();
            if (auto* table = qobject_cast<QTableView*>(parent);
                table && table->objectName() == QLatin1String("Games") &&
                table->model()->rowCount() == Rows) {
                Table = true;
            }
            if (auto* chart = qobject_cast<QChartView*>(parent);
                chart && chart->window()->objectName() == QLatin1String("FormStatistics")) {
                const auto* table =
                    chart->window()->findChild<QTableView*>(QStringLiteral("Games"));
                Chart = Chart || table->model()->rowCount() == Rows;
            }
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    int Rows;
    bool Table = false;
    bool Chart = false;
};

int RowsShown(bool OneLevel) {
    if (!OneLevel) {
        // The level the window opens on, counted from the history as the window counts it.
        QFile file(TRecordsFile::HistoryPath());
        file.open(QIODevice::ReadOnly);
        const THistory history = THistory::Parse(file.readAll().toStdString()).History;
        return static_cast<int>(Statistics(history, 3, 1).Games.size());
    }
    return Games;
}

// With the first figure 1, all games of one level; with the second 1, opened a second time.
void BM_OpenStatistics(benchmark::State& State) {
    const bool oneLevel = State.range(0) == 1;
    const bool again = State.range(1) == 1;
    WriteHistory(oneLevel);
    const int rows = RowsShown(oneLevel);
    GameSettings().setValue(QStringLiteral("level"), 1);
    double slowest = 0;
    for (auto _ : State) {
        TForm1 form;
        form.show();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(&form));
        QAction* item = form.findChild<QAction*>(QStringLiteral("NStatistics"));
        if (again) {
            TPaintWatch first(rows);
            item->trigger();
            while (!first.Done()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            form.findChild<QWidget*>(QStringLiteral("FormStatistics"))->close();
        }
        QCoreApplication::processEvents();
        TPaintWatch watch(rows);
        QElapsedTimer clock;
        clock.start();
        item->trigger();
        while (!watch.Done()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        slowest = std::max(slowest, seconds);
        State.SetIterationTime(seconds);
    }
    State.counters["rows"] = rows;
    State.counters["slowest_ms"] = slowest * 1000;
    GameSettings().remove(QStringLiteral("level"));
}

} // namespace

BENCHMARK(BM_OpenStatistics)
    ->ArgNames({"one_level", "again"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // Settings, the history and the kept games go to a private home, never the user's.
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toLocal8Bit());
    QApplication app(argc, argv);
    InstallSynchronizeHook();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
