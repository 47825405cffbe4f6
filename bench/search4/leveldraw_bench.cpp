// Benchmarks of drawing a new 4x4 game of each level: 100 draws a level from a fixed seed (or
// MOSARO_BENCH_DRAWS of them), each timed on its own. The spread of the distances within the band
// goes to stderr, one line a level (distance:count).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "leveldraw.h"
#include "patterntables.h"
#include "quantile.h"

namespace {

using TClock = std::chrono::steady_clock;

int Draws() {
    const char* draws = std::getenv("MOSARO_BENCH_DRAWS");
    return draws ? std::max(1, std::atoi(draws)) : 100;
}

// The argument is the level.
void BM_Level(benchmark::State& State) {
    const int level = static_cast<int>(State.range(0));
    const TLevel band = Levels4[static_cast<std::size_t>(level)];
    // The first solve in a process sets up the solver's tables, once: not a draw's cost.
    std::mt19937 warm(1);
    DrawFourInBand(band, Tables(), warm);
    const int draws = Draws();
    for (auto _ : State) {
        std::mt19937 random(20261216 + static_cast<unsigned>(level));
        std::vector<double> seconds;
        std::map<int, int> spread;
        double tries = 0, nodes = 0, moves = 0;
        for (int i = 0; i < draws; ++i) {
            const TClock::time_point start = TClock::now();
            const std::optional<TLevelDraw> draw = DrawFourInBand(band, Tables(), random);
            seconds.push_back(std::chrono::duration<double>(TClock::now() - start).count());
            const int distance = static_cast<int>(draw->Cells.size());
            if (distance < band.Least || distance > band.Most) {
                State.SkipWithError("a draw outside its band");
                return;
            }
            ++spread[distance];
            tries += draw->Tries;
            nodes += static_cast<double>(draw->Nodes);
            moves += distance;
        }
        std::string line;
        for (const auto& [distance, count] : spread) {
            line += " " + std::to_string(distance) + ":" + std::to_string(count);
        }
        std::fprintf(stderr, "level %d (%d-%d):%s\n", level, band.Least, band.Most, line.c_str());
        State.counters["median_ms"] = 1e3 * Quantile(seconds, 0.5);
        State.counters["p90_ms"] = 1e3 * Quantile(seconds, 0.9);
        State.counters["max_ms"] = 1e3 * *std::max_element(seconds.begin(), seconds.end());
        State.counters["mean_tries"] = tries / draws;
        State.counters["mean_nodes"] = nodes / draws;
        State.counters["mean_moves"] = moves / draws;
    }
}
BENCHMARK(BM_Level)->Unit(benchmark::kSecond)->Iterations(1)->DenseRange(1, 4);

} // namespace

BENCHMARK_MAIN();
