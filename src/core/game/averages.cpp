// Trimmed means over windows of a fixed count: each window summed anew, so that no running sum
// gathers rounding, at a cost of the count per figure.
#include "averages.h"

#include <algorithm>
#include <stdexcept>

std::optional<double> TrimmedMean(std::span<const double> Figures) {
    // This test also guards the dereferences below, since an empty span has no least or greatest
    // element.
    if (Figures.size() < 3) {
        return std::nullopt;
    }
    const auto [least, most] = std::minmax_element(Figures.begin(), Figures.end());
    double sum = 0;
    for (const double figure : Figures) {
        sum += figure;
    }
    // For 10, 12, 14, 16 and 40 the sum is 92, and (92 - 10 - 40) / 3 gives 14. With ties a single
    // copy goes from each end: 7, 7, 7 gives 7.
    return (sum - *least - *most) / static_cast<double>(Figures.size() - 2);
}

TAverages Averages(std::span<const double> Figures, int Count) {
    if (Count < 3) {
        throw std::invalid_argument("an average drops two figures of at least three");
    }
    const auto count = static_cast<std::size_t>(Count);
    TAverages averages;
    averages.Running.resize(Figures.size());
    // With a count of 5 and 7 figures, end runs from 5 to 7 and fills entries 4 to 6, leaving the
    // first four empty. With fewer figures than the count the loop never runs, so Best and Current
    // stay empty.
    for (std::size_t end = count; end <= Figures.size(); ++end) {
        const std::optional<double> mean = TrimmedMean(Figures.subspan(end - count, count));
        averages.Running[end - 1] = mean;
        // The mean is present here because count is at least 3; the first window seeds Best with
        // its own value.
        averages.Best = std::min(averages.Best.value_or(*mean), *mean);
    }
    if (!Figures.empty()) {
        averages.Current = averages.Running.back();
    }
    return averages;
}

namespace {

void Average(TSeries& Series) {
    Series.Of5 = Averages(Series.Figures, 5);
    Series.Of12 = Averages(Series.Figures, 12);
}

} // namespace

TStatistics Statistics(const THistory& History, int Width, int Level) {
    TStatistics statistics;
    const std::vector<TWonGame>& games = History.Games();
    for (std::size_t index = 0; index < games.size(); ++index) {
        const TWonGame& game = games[index];
        if (game.Width != Width || game.Level != Level) {
            continue;
        }
        statistics.Games.push_back(index);
        if (!game.Unaided) {
            continue;
        }
        statistics.Time.Games.push_back(index);
        statistics.Time.Figures.push_back(static_cast<double>(game.Time));
        // A win without this figure still counts for Time, so the two series may differ in length
        // and each keeps its own game indexes.
        if (const std::optional<int> over = game.Over()) {
            statistics.Moves.Games.push_back(index);
            statistics.Moves.Figures.push_back(*over);
        }
    }
    Average(statistics.Time);
    Average(statistics.Moves);
    return statistics;
}
