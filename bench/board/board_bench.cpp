// Boards of every width: the fair draw of a new game, a slide, the solvability test, the shuffle.
#include <benchmark/benchmark.h>

#include <random>

#include "board.h"

namespace {

void Draw(benchmark::State& State) {
    const auto width = static_cast<int>(State.range(0));
    std::mt19937 random(1);
    for (auto _ : State) {
        benchmark::DoNotOptimize(DrawSolvable(width, random));
    }
}
BENCHMARK(Draw)->DenseRange(TBoard::MinWidth, TBoard::MaxWidth)->Unit(benchmark::kNanosecond);

// A slide by an arrow key on 5x5, as the window makes it: the key's cell, then the new board.
void Slide(benchmark::State& State) {
    std::mt19937 random(2);
    TBoard board = DrawSolvable(TBoard::MaxWidth, random);
    int key = 0;
    for (auto _ : State) {
        const int cell = board.ArrowSource(static_cast<TArrow>(key++ & 3));
        if (cell >= 0) {
            board = *board.AfterSlide(cell);
        }
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(Slide);

void Solvable(benchmark::State& State) {
    std::mt19937 random(3);
    const TBoard board = DrawSolvable(TBoard::MaxWidth, random);
    for (auto _ : State) {
        benchmark::DoNotOptimize(board.Solvable());
    }
}
BENCHMARK(Solvable);

void ShuffleBoard(benchmark::State& State) {
    const auto width = static_cast<int>(State.range(0));
    std::mt19937 random(4);
    const TBoard goal = TBoard::Goal(width);
    for (auto _ : State) {
        benchmark::DoNotOptimize(Shuffle(goal, 1001, random));
    }
}
BENCHMARK(ShuffleBoard)
    ->DenseRange(TBoard::MinWidth, TBoard::MaxWidth)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
