// Benchmark of what the statistics window does as it opens: the history's text of 10,000 won
// games read, and the averages of 5 and of 12 (current, best ever, running) of every size and
// level worked out. Games from a fixed seed, spread over the sizes and levels or all of one.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "averages.h"
#include "history.h"
#include "wonhistory.h"

namespace {

constexpr int Games = 10000;

void BM_OpenStatistics(benchmark::State& State) {
    const std::string text = WonHistory(Games, State.range(0) == 1).Serialise();
    const std::vector<std::pair<int, int>> kinds = HistoryKinds();
    for (auto _ : State) {
        const THistory::TParsed parsed = THistory::Parse(text);
        double sum = 0;
        for (const auto& [width, level] : kinds) {
            const TStatistics statistics = Statistics(parsed.History, width, level);
            sum += statistics.Time.Of12.Best.value_or(0) + statistics.Moves.Of5.Best.value_or(0);
        }
        benchmark::DoNotOptimize(sum);
    }
    State.counters["games"] = Games;
    State.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_OpenStatistics)->ArgName("one_level")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
