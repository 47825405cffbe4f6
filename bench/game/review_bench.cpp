// Benchmark of the 4x4 review of a game: from the moment the review asks for its path (the start's
// figure found at the game's start, the last board on show or none) to every figure known, as the
// window fills in. Games of 100 slides from uniform starts and a fixed seed, played as a
// player would: mostly slides towards the goal, chosen at random among them, and detours spread
// over the game so that it ends at the goal where the start's parity allows (one slide from it
// otherwise). Each game's figures are found first by bounded iterations of the search itself and
// every figure of the review is checked against them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "board.h"
#include "fewest.h"
#include "patterntables.h"
#include "quantile.h"
#include "review.h"
#include "solver4.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int Games = 100;
constexpr int Slides = 100;

struct TPlayedGame {
    TBoard Start = TBoard::Goal(4);
    std::vector<TSlide> History;
    std::vector<int> Figures; // of the start and of the board after each slide
};

// The distance of Board, one slide from a board at Beside.
int Next(const TBoard& Board, int Beside) {
    TSearchLimits limits;
    limits.Within = Beside - 1;
    const TSearchResult result = TSolver4(Tables()).Solve(CellsOf(Board), limits);
    // Beside the goal the search is a full one, whose path is the figure all the same.
    return result.Status == TSearchStatus::Solved ? static_cast<int>(result.Cells.size())
                                                  : Beside + 1;
}

TPlayedGame Play(std::uint32_t Seed) {
    std::mt19937 random(Seed);
    TPlayedGame game;
    game.Start = DrawSolvable(4, random);
    TBoard board = game.Start;
    int distance = static_cast<int>(TSolver4(Tables()).Solve(CellsOf(board)).Cells.size());
    game.Figures.push_back(distance);
    for (int left = Slides; left > 0; --left) {
        // Detours enough to use up the slides left, spread evenly over them.
        const int spare = (left - distance) / 2;
        const bool detour =
            distance == 0 ||
            (spare > 0 && std::uniform_int_distribution<int>(1, left)(random) <= spare);
        const int wanted = detour ? distance + 1 : distance - 1;
        const TNeighbours around = board.Slides();
        std::vector<int> cells(around.begin(), around.end());
        std::shuffle(cells.begin(), cells.end(), random);
        int chosen = -1;
        for (const int cell : cells) {
            // A detour never slides back the tile just slid: a player keeps a slide that went well.
            if (detour && !game.History.empty() && cell == game.History.back().To) {
                continue;
            }
            if (Next(*board.AfterSlide(cell), distance) == wanted) {
                chosen = cell;
                break;
            }
        }
        if (chosen < 0) {
            // No detour here but the slide back: take a slide towards the goal instead.
            for (const int cell : cells) {
                if (Next(*board.AfterSlide(cell), distance) == distance - 1) {
                    chosen = cell;
                    break;
                }
            }
        }
        game.History.push_back(TSlide{static_cast<std::int8_t>(chosen),
                                      static_cast<std::int8_t>(board.Blank()), TSlideBy::Player});
        board.SlideKnown(chosen);
        distance = Next(board, distance);
        game.Figures.push_back(distance);
    }
    return game;
}

// Played on every core: the benchmark's own part runs after.
std::vector<TPlayedGame> PlayAll() {
    std::vector<TPlayedGame> games(Games);
    std::vector<std::thread> players;
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    for (unsigned first = 0; first < cores; ++first) {
        players.emplace_back([&games, first, cores] {
            for (std::size_t game = first; game < games.size(); game += cores) {
                games[game] = Play(2026 + static_cast<std::uint32_t>(game));
            }
        });
    }
    for (std::thread& player : players) {
        player.join();
    }
    return games;
}

double Milliseconds(TClock::duration Span) {
    return std::chrono::duration<double, std::milli>(Span).count();
}

void BM_ReviewOf100Slides(benchmark::State& State) {
    static const std::vector<TPlayedGame> games = PlayAll();
    for (auto _ : State) {
        std::mutex lock;
        std::condition_variable came;
        int found = 0;
        TFewestMoves fewest(
            [&] {
                const std::lock_guard<std::mutex> hold(lock);
                ++found;
                came.notify_one();
            },
            &Tables());
        const TWidthFigures figures(&fewest);
        std::vector<double> reviews, starts;
        int detours = 0;
        int ended = 0;
        TFewestMoves::TCounts totals;
        for (const TPlayedGame& game : games) {
            const auto begin = TClock::now();
            fewest.NewGame(game.Start);
            if (!fewest.WaitFor(game.Start, std::chrono::minutes(10))) {
                State.SkipWithError("no figure for a start");
                return;
            }
            starts.push_back(Milliseconds(TClock::now() - begin));
            const TFewestMoves::TCounts before = fewest.Counts();
            const auto asked = TClock::now();
            TReview review(game.Start, game.History);
            // The board on show is the path's last, or nothing is on show and the path fills in
            // from its start alone.
            fewest.Show(State.range(0) ? std::optional(review.Boards().back()) : std::nullopt);
            fewest.Review(review.Boards());
            review.Update(figures);
            while (!review.Complete()) {
                std::unique_lock<std::mutex> hold(lock);
                came.wait_for(hold, std::chrono::milliseconds(50), [&] { return found > 0; });
                found = 0;
                hold.unlock();
                review.Update(figures);
            }
            reviews.push_back(Milliseconds(TClock::now() - asked));
            for (std::size_t move = 0; move < game.Figures.size(); ++move) {
                if (review.Fewest(move) != game.Figures[move]) {
                    State.SkipWithError("a figure of the review is wrong");
                    return;
                }
            }
            detours += review.Summary().Detours;
            ended += game.Figures.back() == 0 ? 1 : 0;
            const TFewestMoves::TCounts after = fewest.Counts();
            totals.Started += after.Started - before.Started;
            totals.Full += after.Full - before.Full;
            totals.Bounded += after.Bounded - before.Bounded;
            totals.Dropped += after.Dropped - before.Dropped;
            totals.Path += after.Path - before.Path;
            totals.Told += after.Told - before.Told;
            totals.Nodes += after.Nodes - before.Nodes;
        }
        State.counters["games"] = static_cast<double>(games.size());
        State.counters["ended_at_goal"] = ended;
        State.counters["detours_mean"] = static_cast<double>(detours) / Games;
        State.counters["start_median_ms"] = Quantile(starts, 0.5);
        State.counters["review_median_ms"] = Quantile(reviews, 0.5);
        State.counters["review_p90_ms"] = Quantile(reviews, 0.9);
        State.counters["review_max_ms"] = Quantile(reviews, 1.0);
        State.counters["review_searches_mean"] = static_cast<double>(totals.Started) / Games;
        State.counters["review_full_searches"] = totals.Full;
        State.counters["review_told_mean"] = static_cast<double>(totals.Told) / Games;
        State.counters["review_dropped"] = totals.Dropped;
        State.counters["review_mean_nodes"] = static_cast<double>(totals.Nodes) / Games;
    }
}
BENCHMARK(BM_ReviewOf100Slides)
    ->ArgName("last_shown")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
