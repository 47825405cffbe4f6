// The distance table's build, size and look-up, and the draw of a level's game.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "distance.h"
#include "game.h"

namespace {

void TableBuild(benchmark::State& State) {
    for (auto _ : State) {
        // A new table is constructed in every pass, so the loop times the build itself; reading
        // the count keeps the result in use.
        const TDistanceTable table;
        benchmark::DoNotOptimize(table.CountAt(31));
    }
    State.counters["bytes"] = static_cast<double>(TDistanceTable::Get().Bytes());
}
BENCHMARK(TableBuild)->Unit(benchmark::kMillisecond);

void LookUp(benchmark::State& State) {
    const TDistanceTable& table = TDistanceTable::Get();
    std::mt19937 random(1);
    std::vector<TCells> positions;
    for (int i = 0; i < 4096; ++i) {
        // The remainder gives distances 0 to 31, each about equally often, and drawing here keeps
        // that cost out of the timed loop.
        positions.push_back(table.DrawAt(static_cast<int>(random() % 32), random));
    }
    std::size_t i = 0;
    for (auto _ : State) {
        // The mask works because 4096 is a power of two: index 4096 wraps to 0.
        benchmark::DoNotOptimize(table.Distance(positions[i++ & 4095]));
    }
}
BENCHMARK(LookUp);

void LevelDraw(benchmark::State& State) {
    const auto level = static_cast<int>(State.range(0));
    const TCells first = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    std::mt19937 random(2);
    // Any set-up done by the first call falls before the timing.
    TDistanceTable::Get();
    for (auto _ : State) {
        benchmark::DoNotOptimize(NewBoard(level, first, random));
    }
}
BENCHMARK(LevelDraw)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
