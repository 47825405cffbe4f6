// Benchmarks of the 5x5 answers on 100 uniform random starts from a fixed seed: the anytime
// search within its budget (what Solve, Next Move and --solve give), the same search to a fixed
// width (lengths that do not hang on the machine's speed), and the reduction it starts from.
// Per-start figures go to stderr (start, moves, lower bound, reduction's moves, seconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "anytime5.h"
#include "board.h"
#include "distance.h"
#include "patterntables.h"
#include "quantile.h"
#include "solver5.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int Starts = 100;
constexpr unsigned Seed = 5555;

void Report(benchmark::State& State, const std::vector<double>& Moves,
            const std::vector<double>& Bounds, std::vector<double> Seconds) {
    double moves = 0, bound = 0;
    for (std::size_t i = 0; i < Moves.size(); ++i) {
        moves += Moves[i];
        bound += Bounds[i];
    }
    const double count = static_cast<double>(Moves.size());
    State.counters["mean_moves"] = moves / count;
    State.counters["worst_moves"] = *std::max_element(Moves.begin(), Moves.end());
    State.counters["mean_bound"] = bound / count;
    State.counters["ratio_to_bound"] = moves / bound;
    State.counters["median_ms"] = 1e3 * Quantile(Seconds, 0.5);
    State.counters["max_ms"] = 1e3 * *std::max_element(Seconds.begin(), Seconds.end());
}

// The argument is the budget in milliseconds; the widths are the default's.
void BM_FiveBudget(benchmark::State& State) {
    // The tables and the 3x3 table of the reduction's last resort, before any start is timed.
    Tables();
    TDistanceTable::Get();
    TFiveOptions options;
    options.Budget = std::chrono::milliseconds(State.range(0));
    for (auto _ : State) {
        std::mt19937 random(Seed);
        std::vector<double> moves, bounds, seconds;
        int proved = 0, shorter = 0;
        for (int i = 0; i < Starts; ++i) {
            const TBoard start = DrawSolvable(5, random);
            const TClock::time_point begin = TClock::now();
            const TFiveResult result = SearchFive(start, Tables(), options);
            seconds.push_back(std::chrono::duration<double>(TClock::now() - begin).count());
            moves.push_back(static_cast<double>(result.Best.Cells.size()));
            bounds.push_back(result.LowerBound);
            proved += result.Best.Proved;
            const std::size_t reduced = SolveFive(start, Tables()).Cells.size();
            shorter += result.Best.Cells.size() < reduced;
            std::fprintf(stderr, "start %3d moves %3zu bound %3d reduction %3zu seconds %.3f\n", i,
                         result.Best.Cells.size(), result.LowerBound, reduced, seconds.back());
        }
        Report(State, moves, bounds, seconds);
        State.counters["proved"] = proved;
        State.counters["shorter_than_reduction"] = shorter;
    }
}
BENCHMARK(BM_FiveBudget)->Unit(benchmark::kSecond)->Iterations(1)->Arg(500)->Arg(2000);

// The argument is the widest beam: no budget, so the lengths are the same on every machine.
void BM_FiveWidth(benchmark::State& State) {
    TFiveOptions options;
    options.MaxWidth = static_cast<int>(State.range(0));
    for (auto _ : State) {
        std::mt19937 random(Seed);
        std::vector<double> moves, bounds, seconds;
        for (int i = 0; i < Starts; ++i) {
            const TBoard start = DrawSolvable(5, random);
            const TClock::time_point begin = TClock::now();
            const TFiveResult result = SearchFive(start, Tables(), options);
            seconds.push_back(std::chrono::duration<double>(TClock::now() - begin).count());
            moves.push_back(static_cast<double>(result.Best.Cells.size()));
            bounds.push_back(result.LowerBound);
        }
        Report(State, moves, bounds, seconds);
    }
}
BENCHMARK(BM_FiveWidth)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1024)->Arg(4096)->Arg(16384);

// The reduction alone, as the 5x5 answers were before the anytime search.
void BM_FiveReduction(benchmark::State& State) {
    for (auto _ : State) {
        std::mt19937 random(Seed);
        std::vector<double> moves, bounds, seconds;
        for (int i = 0; i < Starts; ++i) {
            const TBoard start = DrawSolvable(5, random);
            const TClock::time_point begin = TClock::now();
            const TSearchResult result = SolveFive(start, Tables());
            seconds.push_back(std::chrono::duration<double>(TClock::now() - begin).count());
            moves.push_back(static_cast<double>(result.Cells.size()));
            bounds.push_back(FiveLowerBound(start, Tables()));
        }
        Report(State, moves, bounds, seconds);
    }
}
BENCHMARK(BM_FiveReduction)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
