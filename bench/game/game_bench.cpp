// The distance table's build, size and look-up, the draw of a level's game, and the model's
// slides, undo, redo and replay as the window calls them on a 3x3 game.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board.h"
#include "distance.h"
#include "game.h"

namespace {

const TCells StartUp = {8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr int LongGame = 1000;

// The player's slide of a tile beside the empty cell, as a click or a key makes it.
void SlideRandom(TGame& Game, std::mt19937& Random) {
    const TNeighbours cells = Neighbours(3, Game.Blank());
    Game.Slide(cells.Cell[Random() % static_cast<unsigned>(cells.Count)], TSlideBy::Player, 0);
}

TGame PlayedGame(int Slides) {
    TGame game(FromEngineCells(StartUp));
    std::mt19937 random(3);
    for (int i = 0; i < Slides; ++i) {
        SlideRandom(game, random);
    }
    return game;
}

void GameSlide(benchmark::State& State) {
    TGame game(FromEngineCells(StartUp));
    std::mt19937 random(4);
    int slides = 0;
    for (auto _ : State) {
        if (++slides == LongGame) {
            game.NewGame(FromEngineCells(StartUp));
            slides = 0;
        }
        SlideRandom(game, random);
        benchmark::DoNotOptimize(game.MoveCount());
    }
}
BENCHMARK(GameSlide);

// Undo down to the start, then redo up to the end, one command per step.
void GameUndoRedo(benchmark::State& State) {
    TGame game = PlayedGame(LongGame);
    bool undoing = true;
    for (auto _ : State) {
        if (undoing ? !game.Undo() : !game.Redo(0)) {
            undoing = !undoing;
        }
        benchmark::DoNotOptimize(game.MoveCount());
    }
}
BENCHMARK(GameUndoRedo);

void GameReplayBoards(benchmark::State& State) {
    const TGame game = PlayedGame(LongGame);
    for (auto _ : State) {
        benchmark::DoNotOptimize(game.ReplayBoards());
    }
}
BENCHMARK(GameReplayBoards)->Unit(benchmark::kMicrosecond);

void TableBuild(benchmark::State& State) {
    for (auto _ : State) {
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
        positions.push_back(table.DrawAt(static_cast<int>(random() % 32), random));
    }
    std::size_t i = 0;
    for (auto _ : State) {
        benchmark::DoNotOptimize(table.Distance(positions[i++ & 4095]));
    }
}
BENCHMARK(LookUp);

void LevelDraw(benchmark::State& State) {
    const auto level = static_cast<int>(State.range(0));
    std::mt19937 random(2);
    TDistanceTable::Get();
    for (auto _ : State) {
        benchmark::DoNotOptimize(NewBoard(level, StartUp, random));
    }
}
BENCHMARK(LevelDraw)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
