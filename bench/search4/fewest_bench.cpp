// Benchmark of the 4x4 fewest-moves finder as a player meets it: a new game's start found in full,
// then each slide's figure found beside the last one, from the slide to the figure known.
// 50 uniform starts from a fixed seed, 12 random slides each (never straight back).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "board.h"
#include "fewest.h"
#include "solver4.h"
#include "patterntables.h"
#include "quantile.h"

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Keeps the fraction: a span of 1,500 microseconds gives 1.5, where a cast to whole milliseconds
// would give 1.
double Milliseconds(TClock::duration Span) {
    return std::chrono::duration<double, std::milli>(Span).count();
}

// One iteration plays every game through a single finder and sorts the 50 * 12 = 600 slides into
// those known at once and those searched. The time reported for the iteration also holds the
// comparison searches from scratch, so the finder's own times are in the counters.
void BM_FigureAfterEachSlide(benchmark::State& State) {
    constexpr int Starts = 50;
    constexpr int Slides = 12;
    for (auto _ : State) {
        // Seeded inside the loop, so each iteration draws the same starts and slides.
        std::mt19937 random(2026);
        TFewestMoves fewest({}, &Tables());
        std::vector<double> starts, searched;
        int atOnce = 0;
        std::uint64_t boundedNodes = 0;
        std::uint64_t fullNodes = 0;
        for (int game = 0; game < Starts; ++game) {
            TBoard board = DrawSolvable(4, random);
            const auto begin = TClock::now();
            fewest.NewGame(board);
            fewest.Show(board);
            if (!fewest.WaitFor(board, 600s)) {
                // The library allows leaving its loop early only after SkipWithError.
                State.SkipWithError("no figure for a start");
                return;
            }
            starts.push_back(Milliseconds(TClock::now() - begin));
            // No cell matches -1, so a game's first slide may go any way.
            int came = -1;
            for (int slide = 0; slide < Slides; ++slide) {
                std::vector<int> cells;
                for (const int cell : board.Slides()) {
                    if (cell != came) {
                        cells.push_back(cell);
                    }
                }
                // Read before the slide moves the blank: sliding this cell next would undo the
                // move. Even a blank in a corner has two neighbours, so one choice is left and
                // cells.size() - 1 cannot wrap.
                came = board.Blank();
                board.SlideKnown(cells[std::uniform_int_distribution<std::size_t>(
                    0, cells.size() - 1)(random)]);
                if (fewest.Known(board)) {
                    ++atOnce; // on a path found before
                    continue;
                }
                // The counts run on from slide to slide, so this slide's share is the difference
                // from here.
                const TFewestMoves::TCounts before = fewest.Counts();
                const auto slid = TClock::now();
                fewest.Show(board);
                if (!fewest.WaitFor(board, 600s)) {
                    State.SkipWithError("no figure after a slide");
                    return;
                }
                // The clock is read before the search from scratch below, which would otherwise be
                // timed too.
                searched.push_back(Milliseconds(TClock::now() - slid));
                boundedNodes += fewest.Counts().Nodes - before.Nodes;
                // What a search from scratch would have cost instead: the yardstick.
                fullNodes += TSolver4(Tables()).Solve(CellsOf(board)).Nodes;
            }
        }
        State.counters["start_median_ms"] = Quantile(starts, 0.5);
        State.counters["start_p99_ms"] = Quantile(starts, 0.99);
        State.counters["slide_known_at_once"] = atOnce;
        State.counters["slide_searched"] = static_cast<double>(searched.size());
        State.counters["slide_median_ms"] = Quantile(searched, 0.5);
        State.counters["slide_p90_ms"] = Quantile(searched, 0.9);
        State.counters["slide_p99_ms"] = Quantile(searched, 0.99);
        State.counters["slide_max_ms"] = Quantile(searched, 1.0);
        // With no slide searched the divisor is 1, and both means come out 0 instead of 0/0.
        const double count = std::max<double>(1.0, static_cast<double>(searched.size()));
        State.counters["slide_mean_nodes"] = static_cast<double>(boundedNodes) / count;
        State.counters["slide_full_search_mean_nodes"] = static_cast<double>(fullNodes) / count;
    }
}
BENCHMARK(BM_FigureAfterEachSlide)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
