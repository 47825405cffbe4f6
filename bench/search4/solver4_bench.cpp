// Benchmarks of the 4x4 optimal search on 200 uniform random starts from a fixed seed, the
// 80-move position, the table file's load, and the quick 5x5 answers on 100 starts.
// Per-start figures go to stderr (start, moves, nodes, seconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <random>
#include <vector>

#include "board.h"
#include "solve.h"
#include "solver4.h"
#include "patterntables.h"
#include "quantile.h"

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

void BM_Hardest80(benchmark::State& State) {
    const std::vector<int> cells = {0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1};
    TSolver4 solver(Tables());
    TSearchLimits limits;
    limits.Threads = static_cast<int>(State.range(0));
    for (auto _ : State) {
        const double cpu = ProcessSeconds();
        const TSearchResult result = solver.Solve(cells, limits);
        State.counters["cpu_s"] = ProcessSeconds() - cpu;
        State.counters["moves"] = static_cast<double>(result.Cells.size());
        State.counters["nodes"] = static_cast<double>(result.Nodes);
    }
}
BENCHMARK(BM_Hardest80)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1)->Arg(2);

// 100 uniform 5x5 starts: the slowest answer, the mean length and the mean Manhattan distance of
// the starts (a lower bound of the fewest moves).
void BM_Five100(benchmark::State& State) {
    TSolveOptions options;
    options.Tables = &Tables();
    for (auto _ : State) {
        std::mt19937 random(5555);
        double slowest = 0, moves = 0, bound = 0;
        for (int i = 0; i < 100; ++i) {
            const TBoard start = DrawSolvable(5, random);
            for (int cell = 0; cell < 25; ++cell) {
                if (const int tile = start.At(cell)) {
                    bound +=
                        std::abs((tile - 1) % 5 - cell % 5) + std::abs((tile - 1) / 5 - cell / 5);
                }
            }
            const TClock::time_point begin = TClock::now();
            const TSearchResult result = SolveBoard(start, options);
            slowest = std::max(slowest, Seconds(TClock::now() - begin));
            moves += static_cast<double>(result.Cells.size());
        }
        State.counters["max_ms"] = 1e3 * slowest;
        State.counters["mean_moves"] = moves / 100;
        State.counters["mean_manhattan"] = bound / 100;
    }
}
BENCHMARK(BM_Five100)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
