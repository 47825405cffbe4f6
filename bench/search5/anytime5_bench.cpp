// Benchmarks of the 5x5 answers on 100 uniform random starts from a fixed seed: the anytime
// search within its budget (what Solve, Next Move and --solve give), the same search to a fixed
// width (lengths that do not hang on the machine's speed), and the reduction it starts from.
// Per-start figures of the budgeted search go to stderr (start, moves, lower bound, reduction's
// moves).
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

// Answers the 100 starts by Answer(start), which gives the moves, timing each, then calls
// Note(start, index, moves) outside the timed part; reports the lengths, the bound and the times.
template <typename TAnswer, typename TNote = void (*)(const TBoard&, int, std::size_t)>
void AnswerStarts(
    benchmark::State& State, TAnswer Answer, TNote Note = [](const TBoard&, int, std::size_t) {}) {
    // The tables and the 3x3 table of the reduction's last resort, before any start is timed.
    Tables();
    TDistanceTable::Get();
    for (auto _ : State) {
        std::mt19937 random(Seed);
        std::vector<double> seconds;
        double moves = 0, bound = 0, worst = 0;
        for (int i = 0; i < Starts; ++i) {
            const TBoard start = DrawSolvable(5, random);
            const TClock::time_point begin = TClock::now();
            const std::size_t answer = Answer(start);
            seconds.push_back(std::chrono::duration<double>(TClock::now() - begin).count());
            Note(start, i, answer);
            const double length = static_cast<double>(answer);
            moves += length;
            worst = std::max(worst, length);
            bound += FiveLowerBound(start, Tables());
        }
        State.counters["mean_moves"] = moves / Starts;
        State.counters["worst_moves"] = worst;
        State.counters["mean_bound"] = bound / Starts;
        State.counters["ratio_to_bound"] = moves / bound;
        State.counters["median_ms"] = 1e3 * Quantile(seconds, 0.5);
        State.counters["max_ms"] = 1e3 * Quantile(seconds, 1);
    }
}

// The argument is the budget in milliseconds; the widths are the default's.
void BM_FiveBudget(benchmark::State& State) {
    TFiveOptions options;
    options.Budget = std::chrono::milliseconds(State.range(0));
    int proved = 0, shorter = 0;
    AnswerStarts(
        State,
        [&](const TBoard& Start) {
            const TFiveResult result = SearchFive(Start, Tables(), options);
            proved += result.Best.Proved;
            return result.Best.Cells.size();
        },
        [&](const TBoard& Start, int I, std::size_t Moves) {
            const std::size_t reduced = SolveFive(Start, Tables()).Cells.size();
            shorter += Moves < reduced;
            std::fprintf(stderr, "start %3d moves %3zu bound %3d reduction %3zu\n", I, Moves,
                         FiveLowerBound(Start, Tables()), reduced);
        });
    State.counters["proved"] = proved;
    State.counters["shorter_than_reduction"] = shorter;
}
BENCHMARK(BM_FiveBudget)->Unit(benchmark::kSecond)->Iterations(1)->Arg(500)->Arg(2000);

// The argument is the widest beam: no budget, so the lengths are the same on every machine.
void BM_FiveWidth(benchmark::State& State) {
    TFiveOptions options;
    options.MaxWidth = static_cast<int>(State.range(0));
    AnswerStarts(State, [&](const TBoard& Start) {
        return SearchFive(Start, Tables(), options).Best.Cells.size();
    });
}
BENCHMARK(BM_FiveWidth)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1024)->Arg(4096)->Arg(16384);

// The reduction alone, as the 5x5 answers were before the anytime search.
void BM_FiveReduction(benchmark::State& State) {
    AnswerStarts(State,
                 [](const TBoard& Start) { return SolveFive(Start, Tables()).Cells.size(); });
}
BENCHMARK(BM_FiveReduction)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
