// The history of won games the statistics' benchmarks open: from a fixed seed, spread over every
// size and level the window offers, or all of the first of them (3x3's first level).
#pragma once

#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "history.h"
#include "widths.h"

// The sizes and levels a history holds, as the window offers them.
inline std::vector<std::pair<int, int>> HistoryKinds() {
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

inline THistory WonHistory(int Games, bool OneLevel) {
    std::mt19937 random(2026);
    const std::vector<std::pair<int, int>> kinds = HistoryKinds();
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
    return history;
}
