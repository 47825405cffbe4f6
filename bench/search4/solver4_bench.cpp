// Benchmarks of the 4x4 optimal search on 200 uniform random starts from a fixed seed, the
// 80-move position on 1 thread up to the machine's, the positions hardest for the tables, and the
// table file's load. The 5x5 answers are in bench/search5.
// Per-start figures go to stderr (start, moves, nodes, seconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "board.h"
#include "patterntables.h"
#include "quantile.h"
#include "solve.h"
#include "solver4.h"

namespace {

using TClock = std::chrono::steady_clock;

// The process's CPU time, every thread's: on a machine shared with other work the wall time of a
// search on two threads says little, the CPU it took says what it cost.
double ProcessSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double Seconds(TClock::duration Span) {
    return std::chrono::duration<double>(Span).count();
}

void BM_LoadTables(benchmark::State& State) {
    for (auto _ : State) {
        std::string error;
        benchmark::DoNotOptimize(TPatternTables::Load(MOSARO_PATTERN_FILE, error));
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

// All 200 starts in one iteration, each timed on its own; the argument is the threads.
void BM_Random200(benchmark::State& State) {
    TSolver4 solver(Tables());
    TSearchLimits limits;
    limits.Threads = static_cast<int>(State.range(0));
    int run = 0;
    for (auto _ : State) {
        std::mt19937 random(20240424);
        std::vector<double> seconds;
        double nodes = 0, moves = 0;
        const double cpu = ProcessSeconds();
        for (int i = 0; i < 200; ++i) {
            const std::vector<int> cells = CellsOf(DrawSolvable(4, random));
            const TClock::time_point start = TClock::now();
            const TSearchResult result = solver.Solve(cells, limits);
            seconds.push_back(Seconds(TClock::now() - start));
            nodes += static_cast<double>(result.Nodes);
            moves += static_cast<double>(result.Cells.size());
            if (run == 0 && limits.Threads == 1) {
                std::fprintf(stderr, "start %3d moves %2zu nodes %10llu seconds %.4f\n", i,
                             result.Cells.size(), static_cast<unsigned long long>(result.Nodes),
                             seconds.back());
            }
        }
        ++run;
        const double total = std::accumulate(seconds.begin(), seconds.end(), 0.0);
        State.counters["median_ms"] = 1e3 * Quantile(seconds, 0.5);
        State.counters["p90_ms"] = 1e3 * Quantile(seconds, 0.9);
        State.counters["p99_ms"] = 1e3 * Quantile(seconds, 0.99);
        State.counters["max_ms"] = 1e3 * *std::max_element(seconds.begin(), seconds.end());
        State.counters["mean_nodes"] = nodes / 200;
        State.counters["mean_moves"] = moves / 200;
        State.counters["Mnodes_per_s"] = nodes / total / 1e6;
        State.counters["cpu_s"] = ProcessSeconds() - cpu;
    }
}
BENCHMARK(BM_Random200)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1)->Arg(2);

void Solve(benchmark::State& State, const std::vector<int>& Cells, int Threads) {
    TSolver4 solver(Tables());
    TSearchLimits limits;
    limits.Threads = Threads;
    for (auto _ : State) {
        const double cpu = ProcessSeconds();
        const TSearchResult result = solver.Solve(Cells, limits);
        State.counters["cpu_s"] = ProcessSeconds() - cpu;
        State.counters["moves"] = static_cast<double>(result.Cells.size());
        State.counters["nodes"] = static_cast<double>(result.Nodes);
    }
}

// 1, 2, 4, 8, ... threads up to the machine's (SearchThreads()), and that many.
void ThreadCounts(benchmark::internal::Benchmark* Bench) {
    for (int threads = 1; threads < SearchThreads(); threads *= 2) {
        Bench->Arg(threads);
    }
    Bench->Arg(SearchThreads());
}

void BM_Hardest80(benchmark::State& State) {
    Solve(State, {0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1},
          static_cast<int>(State.range(0)));
}
BENCHMARK(BM_Hardest80)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Apply(ThreadCounts);

// What the machine itself allows: N threads each solving a position of its own on one thread, the
// same one, with nothing shared but the tables. Its wall time beside one thread's is the best a
// shared iteration could do with N threads, where the cores slow down as more of them work.
void BM_Independent(benchmark::State& State) {
    const std::vector<int> cells = {15, 12, 6, 14, 0, 8, 10, 7, 11, 9, 13, 4, 5, 3, 2, 1};
    const int threads = static_cast<int>(State.range(0));
    for (auto _ : State) {
        const double cpu = ProcessSeconds();
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i) {
            workers.emplace_back(
                [&] { benchmark::DoNotOptimize(TSolver4(Tables()).Solve(cells)); });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        State.counters["cpu_s"] = ProcessSeconds() - cpu;
    }
}
BENCHMARK(BM_Independent)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Apply(ThreadCounts);

// The positions that take the search the most positions (README tells how they were found): the
// first as a player met it; the next four the largest counts among 1,500 positions that read the
// same reflected about the main diagonal, where the reflected view adds nothing; the last the
// largest among 20,000 uniform random starts. The first argument picks one, the second is the
// threads.
const std::vector<std::vector<int>> HardPositions = {
    {0, 15, 8, 3, 12, 11, 7, 4, 14, 10, 6, 5, 9, 13, 2, 1}, // 70 moves
    {0, 8, 12, 4, 14, 11, 7, 3, 15, 10, 6, 2, 13, 9, 5, 1}, // 68
    {0, 15, 7, 13, 12, 11, 3, 8, 10, 9, 6, 2, 4, 14, 5, 1}, // 74
    {0, 12, 4, 10, 15, 11, 8, 9, 13, 14, 6, 2, 7, 3, 5, 1}, // 70
    {0, 15, 7, 8, 12, 11, 9, 2, 10, 3, 6, 4, 14, 5, 13, 1}, // 68
    {15, 12, 6, 14, 0, 8, 10, 7, 11, 9, 13, 4, 5, 3, 2, 1}, // 69
};

void BM_Hard(benchmark::State& State) {
    Solve(State, HardPositions[static_cast<std::size_t>(State.range(0))],
          static_cast<int>(State.range(1)));
}
BENCHMARK(BM_Hard)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime()
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(HardPositions.size()) - 1, 1),
                   {1, 2, 4}});

} // namespace

BENCHMARK_MAIN();
