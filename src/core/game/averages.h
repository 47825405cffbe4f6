// Averages of a player's wins as speedcubers and competitive sliders count them: of the latest
// games, the best and the worst dropped once each and the mean of the rest; and the statistics of
// one size and level built on them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "history.h"

// The mean of Figures with their lowest and their highest dropped, once each however many tie:
// none for fewer than three.
std::optional<double> TrimmedMean(std::span<const double> Figures);

struct TAverages {
    // Of the latest Count figures: none with fewer.
    std::optional<double> Current;
    // The lowest of the averages of every Count figures in a row (lower is better).
    std::optional<double> Best;
    // The average of the Count figures ending at each figure in turn, none before the Count-th:
    // the line beside the chart's points.
    std::vector<std::optional<double>> Running;
};

// The averages of Count (at least 3) over Figures in the order played. Linear in the figures.
TAverages Averages(std::span<const double> Figures, int Count);

// One figure of a level's unaided wins, in the order played.
struct TSeries {
    std::vector<std::size_t> Games; // the games it comes from, as indexes into THistory::Games()
    std::vector<double> Figures;    // the figure of each
    TAverages Of5;
    TAverages Of12;
};

struct TStatistics {
    // Every won game of the size and level, as indexes into THistory::Games(), in the order
    // played: the table's rows and the chart's points.
    std::vector<std::size_t> Games;
    // The unaided wins' times, in milliseconds.
    TSeries Time;
    // The unaided wins' moves over the fewest (TWonGame::Over), where that is known.
    TSeries Moves;
};

// The statistics of the games of one Width and Level. Linear in the history's games.
TStatistics Statistics(const THistory& History, int Width, int Level);
