// Benchmark of what the statistics window does as it opens: the history's text of 10,000 won
// games read, and the averages of 5 and of 12 (current, best ever, running) of every size and
// level worked out. Games from a fixed seed, spread over the sizes and levels or all of one.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "averages.h"
#include "history.h"

namespace {

constexpr int Games = 10000;

// The sizes and levels a history holds, as the window offers them.
std::vector<std::pair<int, int>> Kinds() {
    std::vector<std::pair<int, int>> kinds;
    for (int width = 3; width <= 5; ++width) {
        const TWidthOffer offer = Offer(width);
        for (int level = 0; level < static_cast<int>(offer.Levels.size()); ++level) {
            if (!offer.IsShuffle(level)) {
                kinds.emplace_back(width, level);
            }
        }
    }
    return kinds;
}

std::string HistoryText(bool OneLevel) {
    std::mt19937 random(2026);
    const std::vector<std::pair<int, int>> kinds = Kinds();
    THistory history;
    TWallTime when = 1767225600000; // 2026-01-01
    for (int game = 0; game < Games; ++game) {
        const auto [width, level] =
            OneLevel ? kinds.front() : kinds[random() % static_cast<unsigned>(kinds.size())];
        const int fewest = 10 + static_cast<int>(random() % 60);
        const bool unaided = random() % 5 != 0;
        when += 60000 + static_cast<TWallTime>(random() % 3600000);
        history.Add(TWonGame{when, width, level, fewest + 2 * static_cast<int>(random() % 20),
                             Offer(width).Fewest ? std::optional(fewest) : std::nullopt,
                             5000 + static_cast<TMilliseconds>(random() % 600000),
                             unaided ? 0 : static_cast<int>(random() % 5), unaided});
    }
    return history.Serialise();
}

void BM_OpenStatistics(benchmark::State& State) {
    const std::string text = HistoryText(State.range(0) == 1);
    const std::vector<std::pair<int, int>> kinds = Kinds();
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
