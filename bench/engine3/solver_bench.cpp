// Timings, page faults and memory of the solver's search, beside the plain-list search it
// replaces.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>

#include "fakeeventloop.h"
#include "reference_solver.h"
#include "solver.h"

namespace {

struct TStart {
    const char* Name;
    TCells Cells;
};

const TStart Starts[] = {
    {"start-up 8 7 6 5 4 3 2 1 0", {8, 7, 6, 5, 4, 3, 2, 1, 0}},
    {"31 moves 8 6 7 2 5 4 3 0 1", {8, 6, 7, 2, 5, 4, 3, 0, 1}},
    {"31 moves 6 4 7 8 5 0 3 2 1", {6, 4, 7, 8, 5, 0, 3, 2, 1}},
    {"unsolvable 8 7 6 5 4 3 1 2 0", {8, 7, 6, 5, 4, 3, 1, 2, 0}},
    {"unsolvable 7 6 4 8 0 5 1 2 3 (the longest)", {7, 6, 4, 8, 0, 5, 1, 2, 3}},
};

class TCountingLabel final : public TCaption {
public:
    void SetCaption(const std::string& Text) override { Caption = Text; }
    std::string Caption;
};

// One whole solve as the main window runs it; returns the last evaluated count when shown.
std::string SolveOnce(const TCells& Cells, bool ShowProgress) {
    TCountingLabel toGo;
    TCountingLabel evaluated;
    std::atomic<bool> ended{false};
    TSolver solver;
    solver.SetStart(TMove(Cells));
    solver.ShowProgress = ShowProgress;
    solver.ToGoLabel = &toGo;
    solver.EvaluatedLabel = &evaluated;
    solver.OnTerminate = [&](TThread*) { ended = true; };
    solver.Resume();
    if (ShowProgress) {
        // Serving in slices, one wake at a time, as the GUI's hook does.
        static TFakeEventLoop loop(std::chrono::milliseconds(4));
        loop.RunUntil([&] { return ended.load(); });
    }
    solver.WaitFor();
    benchmark::DoNotOptimize(solver.Solution.data());
    return evaluated.Caption;
}

// CPU seconds of the whole process, both threads: unlike the wall clock, it hardly grows when
// other programs share the cores.
double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& Time) { return Time.tv_sec + Time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void Describe(benchmark::State& State, const TStart& Start, double ProcessCpu, long Faults) {
    const auto iterations = static_cast<double>(State.iterations());
    State.counters["process_cpu_ms"] = ProcessCpu * 1000 / iterations;
    State.counters["faults_per_solve"] = static_cast<double>(Faults) / iterations;
    State.SetLabel(Start.Name);
    const double expansions = std::stod(SolveOnce(Start.Cells, true));
    State.counters["expansions"] = expansions;
    // Seconds of the timed loop per expansion made in it.
    State.counters["per_expansion"] = benchmark::Counter(
        expansions * iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TimeSolves(benchmark::State& State, bool ShowProgress) {
    const TStart& start = Starts[State.range(0)];
    const double cpu = ProcessSeconds();
    const long faults = MinorFaults();
    for (auto _ : State) {
        SolveOnce(start.Cells, ShowProgress);
    }
    Describe(State, start, ProcessSeconds() - cpu, MinorFaults() - faults);
}

void BM_Solver(benchmark::State& State) {
    TimeSolves(State, false);
}

void BM_SolverWithProgress(benchmark::State& State) {
    TimeSolves(State, true);
}

// Calls without work made back to back by one worker, as many as the first position makes.
class TCaller final : public TThread {
public:
    explicit TCaller(int Calls) : Calls(Calls) {}
    ~TCaller() override { WaitForEnd(); }

    std::atomic<bool> Ended{false};

private:
    void Execute() override {
        for (int i = 0; i < Calls; ++i) {
            Synchronize([] {});
        }
    }
    void DoTerminate() override { Ended = true; }

    int Calls;
};

// The round trip of one call, from the worker's Synchronize to its return: served in slices as
// the window does (0), or by WaitFor (1).
void BM_RoundTrip(benchmark::State& State) {
    constexpr int Calls = 17848;
    static TFakeEventLoop loop(std::chrono::milliseconds(4));
    for (auto _ : State) {
        TCaller caller(Calls);
        caller.Resume();
        if (State.range(0) == 0) {
            loop.RunUntil([&] { return caller.Ended.load(); });
        }
        caller.WaitFor();
    }
    State.SetLabel(State.range(0) == 0 ? "event loop slices" : "WaitFor");
    State.counters["per_call"] =
        benchmark::Counter(Calls * static_cast<double>(State.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainListSearch(benchmark::State& State) {
    const TStart& start = Starts[State.range(0)];
    for (auto _ : State) {
        benchmark::DoNotOptimize(TReferenceSolver::Solve(TMove(start.Cells)).Solution.data());
    }
    State.SetLabel(start.Name);
}

} // namespace

// The searches run on their own thread: wall-clock time is what the user waits.
BENCHMARK(BM_Solver)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK(BM_SolverWithProgress)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK(BM_RoundTrip)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK(BM_PlainListSearch)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
