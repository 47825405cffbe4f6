// What a user waits for in the windows: a solve with the progress window shown, a break, Next
// Move from its key to the first step on the board, resident memory over many solves, the main
// window's way to the screen at each size, a change of size and a slide on the largest board.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "captionlabel.h"
#include "distance.h"
#include "flood.h"
#include "formprobe.h"
#include "gamesettings.h"
#include "mainform.h"
#include "progress.h"
#include "solver.h"
#include "synchook.h"
#include "thread.h"

namespace {

const TCells StartUp = {8, 7, 6, 5, 4, 3, 2, 1, 0};

// The program's two windows, made as its entry makes them, the main one shown and active.
struct TProgram {
    TProgram() {
        Form1.SetProgressForm(Form2);
        Form1.show();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(&Form1));
        QApplication::setActiveWindow(&Form1);
    }

    QAction* Action(const char* Name) { return Form1.findChild<QAction*>(QLatin1String(Name)); }

    void SetProgress(bool Shown) {
        Reset(); // a playback disables the item
        if (Action("Progress1")->isChecked() != Shown) {
            Action("Progress1")->trigger();
        }
    }

    // The state a user leaves between two tries: no playback running, the progress window shut.
    void Reset() {
        QTest::keyClick(Form1.findChild<QWidget*>(QStringLiteral("Button1")), Qt::Key_Escape);
        Form2->hide();
        TForm1Probe::SetBoard(Form1, StartUp);
        // Shortcuts reach the active window only.
        QApplication::setActiveWindow(&Form1);
    }

    TForm1 Form1;
    TForm2* Form2 = new TForm2(&Form1); // owned by the main window, as in the program
};

std::unique_ptr<TProgram> Program;

// The application's event loop, as exec() runs it, until Done holds.
void RunEventsUntil(const std::function<bool()>& Done) {
    while (!Done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// A solve of the start-up position from the menu, until its termination event has run.
void BM_SolveFromTheMenu(benchmark::State& State) {
    TProgram& program = *Program;
    program.SetProgress(State.range(0) != 0);
    for (auto _ : State) {
        State.PauseTiming();
        program.Reset();
        State.ResumeTiming();
        program.Action("NSolve")->trigger();
        RunEventsUntil([&] { return TForm1Probe::SolutionReady(program.Form1); });
    }
    State.SetLabel(State.range(0) != 0 ? "progress shown" : "progress off");
    // What the progress window shows at the end: the expansions when it was used.
    State.counters["evaluated_shown"] =
        program.Form2->findChild<QLabel*>(QStringLiteral("Label5"))->text().toDouble();
}

// Watches the tiles for the first painting after the board has moved.
class TFirstStepWatch : public QObject {
public:
    explicit TFirstStepWatch(TForm1& Form) : Form(Form) {
        for (int i = 1; i <= 9; ++i) {
            Form.findChild<QWidget*>(QStringLiteral("Button%1").arg(i))->installEventFilter(this);
        }
    }

    bool Drawn = false;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && TForm1Probe::Board(Form).Cells != StartUp) {
            Drawn = true;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    TForm1& Form;
};

// Next Move, from Ctrl+M to the first step painted on the board.
void BM_NextMoveFromItsKey(benchmark::State& State) {
    TProgram& program = *Program;
    program.SetProgress(true);
    TFirstStepWatch watch(program.Form1);
    for (auto _ : State) {
        State.PauseTiming();
        program.Reset();
        QCoreApplication::processEvents();
        watch.Drawn = false;
        State.ResumeTiming();
        QTest::keyClick(&program.Form1, Qt::Key_M, Qt::ControlModifier);
        RunEventsUntil([&] { return watch.Drawn; });
    }
}

// The break button pressed while calls come back to back: from the click entering the event
// queue to the worker's termination event.
void BM_BreakWhileCallsFlood(benchmark::State& State) {
    TProgram& program = *Program;
    TForm2& progress = *program.Form2;
    auto* counter = progress.findChild<TCaptionLabel*>(QStringLiteral("Label5"));
    auto* button = progress.findChild<QPushButton*>(QStringLiteral("Button1"));
    for (auto _ : State) {
        progress.show();
        TFlood flood(*counter);
        bool ended = false;
        flood.OnTerminate = [&ended](TThread*) { ended = true; };
        progress.OnBreak = [&flood](QObject*) { flood.Terminate(); };
        flood.Resume();
        bool warm = false;
        QTimer::singleShot(50, [&warm] { warm = true; });
        RunEventsUntil([&] { return warm; });
        QElapsedTimer answered;
        answered.start();
        PostClick(button);
        RunEventsUntil([&] { return ended; });
        State.SetIterationTime(static_cast<double>(answered.nsecsElapsed()) * 1e-9);
        progress.OnBreak = nullptr;
    }
}

double ResidentMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return 0;
}

// Resident memory over 500 Next Moves with the progress window shown, from after the first ten.
void BM_ResidentMemoryOver500Solves(benchmark::State& State) {
    TProgram& program = *Program;
    program.SetProgress(true);
    const auto solve = [&] {
        program.Reset();
        QTest::keyClick(&program.Form1, Qt::Key_M, Qt::ControlModifier);
        RunEventsUntil([&] { return TForm1Probe::Board(program.Form1).Cells != StartUp; });
    };
    double start = 0;
    double highest = 0;
    for (auto _ : State) {
        for (int i = 0; i < 10; ++i) {
            solve();
        }
        start = ResidentMB();
        highest = start;
        for (int i = 10; i < 500; ++i) {
            solve();
            highest = std::max(highest, ResidentMB());
        }
    }
    const double end = ResidentMB();
    State.counters["rss_start_MB"] = start;
    State.counters["rss_end_MB"] = end;
    State.counters["rss_highest_MB"] = highest;
    State.counters["rss_growth_MB"] = end - start;
}

// Raised by the first painting of a tile of the main window once Ready says the change is made.
class TTilePaintWatch : public QObject {
public:
    explicit TTilePaintWatch(std::function<bool()> Ready) : Ready(std::move(Ready)) {
        qApp->installEventFilter(this);
    }

    bool Drawn = false;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint &&
            Watched->objectName().startsWith(QLatin1String("Button")) &&
            Watched->parent() != nullptr &&
            Watched->parent()->objectName() == QLatin1String("Panel3") && Ready()) {
            Drawn = true;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<bool()> Ready;
};

// From the Size menu's item to the new board's tiles painted: from 3x3 to the width given, and
// with 3 from 5x5 back to 3x3.
void BM_SizeChange(benchmark::State& State) {
    TProgram& program = *Program;
    program.Reset();
    const int width = static_cast<int>(State.range(0));
    const int from = width == 3 ? 5 : 3;
    const auto item = [&](int Width) {
        return program.Action(QStringLiteral("NSize%1").arg(Width).toLatin1().constData());
    };
    TTilePaintWatch watch([&] { return TForm1Probe::Game(program.Form1).Width() == width; });
    for (auto _ : State) {
        State.PauseTiming();
        item(from)->trigger();
        QCoreApplication::processEvents();
        watch.Drawn = false;
        State.ResumeTiming();
        item(width)->trigger();
        RunEventsUntil([&] { return watch.Drawn; });
    }
    item(3)->trigger();
    GameSettings().remove(QStringLiteral("size"));
}

// From an arrow key to the slid tile painted, on the board of the first figure; with the second 1,
// the fewest-moves field is on, whose searches run on threads of their own and must not hold the
// slide back.
void BM_SlideFromItsKey(benchmark::State& State) {
    TProgram& program = *Program;
    program.Reset();
    program.Action(QStringLiteral("NSize%1").arg(State.range(0)).toLatin1().constData())->trigger();
    QAction* fewest = program.Action("NFewest");
    if (fewest->isChecked() != (State.range(1) == 1)) {
        fewest->trigger();
    }
    QCoreApplication::processEvents();
    int moves = 0;
    TTilePaintWatch watch([&] { return TForm1Probe::Game(program.Form1).MoveCount() != moves; });
    bool up = true;
    for (auto _ : State) {
        State.PauseTiming();
        // Up and Down in turn, so every key slides a tile whatever the board.
        const TBoard& board = TForm1Probe::Game(program.Form1).Board();
        up = board.ArrowSource(TArrow::Up) >= 0 && (up || board.ArrowSource(TArrow::Down) < 0);
        moves = TForm1Probe::Game(program.Form1).MoveCount();
        QCoreApplication::processEvents();
        watch.Drawn = false;
        State.ResumeTiming();
        QTest::keyClick(QApplication::focusWidget(), up ? Qt::Key_Up : Qt::Key_Down);
        RunEventsUntil([&] { return watch.Drawn; });
        up = !up;
    }
    if (fewest->isChecked()) {
        fewest->trigger();
    }
    program.Action("NSize3")->trigger();
    GameSettings().remove(QStringLiteral("size"));
    GameSettings().remove(QStringLiteral("fewest"));
}

// A main window from its creation until it is on screen, as the program makes it (its distance
// table is built later). With 1, a whole table is built on another thread meanwhile: what the
// first paint would meet if the build were not put off. The second figure is the size start-up
// opens on.
void BM_WindowOnScreen(benchmark::State& State) {
    GameSettings().setValue(QStringLiteral("size"), static_cast<int>(State.range(1)));
    for (auto _ : State) {
        std::jthread table;
        if (State.range(0) == 1) {
            table = std::jthread([] { benchmark::DoNotOptimize(TDistanceTable().CountAt(31)); });
        }
        QElapsedTimer clock;
        clock.start();
        TForm1 form;
        form.show();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(&form));
        State.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    }
    GameSettings().remove(QStringLiteral("size"));
}

// A burst of twenty New Games of the 4x4 board's Expert level, each start an optimal solve of
// candidates: the starts are drawn off the GUI thread, so the window answers all the while. The
// time is the burst's, until its last start is on the board; "longest" is the longest the event
// loop went without answering a ping, a zero-time timer posted again each time it fires.
void BM_LevelBurst(benchmark::State& State) {
    TProgram& program = *Program;
    program.Reset();
    program.Action("NSize4")->trigger();
    program.Action("NLevel4")->trigger();
    TForm1Probe::StartDrawn(program.Form1);
    double longest = 0;
    for (auto _ : State) {
        QElapsedTimer sinceAnswer;
        sinceAnswer.start();
        qint64 worst = 0;
        QTimer ping;
        ping.setInterval(0);
        QObject::connect(&ping, &QTimer::timeout, [&] {
            worst = std::max(worst, sinceAnswer.nsecsElapsed());
            sinceAnswer.restart();
        });
        ping.start();
        for (int press = 0; press < 20; ++press) {
            program.Action("NNewGame")->trigger();
            QCoreApplication::processEvents();
        }
        RunEventsUntil([&] { return !TForm1Probe::Drawing(program.Form1); });
        ping.stop();
        longest = std::max(longest, static_cast<double>(worst) * 1e-6);
    }
    State.counters["longest ms"] = longest;
    program.Action("NLevel0")->trigger();
    program.Action("NSize3")->trigger();
    GameSettings().remove(QStringLiteral("size"));
    GameSettings().remove(QStringLiteral("level"));
}

} // namespace

// Wall-clock time is what the user waits.
BENCHMARK(BM_WindowOnScreen)
    ->Args({0, 3})
    ->Args({1, 3})
    ->Args({0, 4})
    ->Args({0, 5})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SolveFromTheMenu)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NextMoveFromItsKey)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BreakWhileCallsFlood)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SizeChange)
    ->Arg(4)
    ->Arg(5)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SlideFromItsKey)
    ->Args({3, 0})
    ->Args({5, 0})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelBurst)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ResidentMemoryOver500Solves)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    // Settings go to a private home, never the user's.
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    InstallSynchronizeHook();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Program = std::make_unique<TProgram>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Program.reset();
    return 0;
}
