// A level's start comes from one optimal solve of a candidate, rarely more. Below 50 moves the
// candidate is a random walk from the goal that stops once the tables' estimate reaches a target
// distance drawn from the band: the estimate is a lower bound, so the candidate is at least that
// far, and the position that many moves before the goal on its optimal path is exactly that far.
// From 50 moves up the candidate is a uniform draw, which lands there seven times in ten.
#include "leveldraw.h"

#include <algorithm>
#include <span>

#include "solver4.h"

namespace {

constexpr int Width = 4;
// Where uniform draws mostly lie; a band from here up takes them as candidates.
constexpr int UniformFrom = 50;
// A walk's target stops here: it takes some 700 slides to reach an estimate of 52 (330 for 49),
// and four times as many for 55.
constexpr int WalkMost = 52;
// A walk that has not reached its target by then starts again.
constexpr int WalkSlides = 5000;
// Past these a candidate is dropped for a fresh one rather than held on to. A walk's is dropped
// with its target kept, so the spread does not feel it: about 40 ms of search, which one walk in
// ten or so aimed in the forties needs. Dropping a uniform draw leaves out a share of the longest
// starts, so it gets about 0.12 s, which one in twenty needs.
constexpr std::uint64_t WalkBudget = 1000000;
constexpr std::uint64_t UniformBudget = 3000000;

std::vector<int> CellsOf(const TBoard& Board) {
    return {Board.Cells().begin(), Board.Cells().end()};
}

bool Stopped(const std::atomic<bool>* Break) {
    return Break && Break->load(std::memory_order_relaxed);
}

// Random slides from the goal, never straight back, until the estimate reaches Target; none if it
// took too long or Break was set.
std::optional<TBoard> Walk(int Target, const TPatternTables& Tables, std::mt19937& Generator,
                           const std::atomic<bool>* Break) {
    TBoard board = TBoard::Goal(Width);
    std::vector<int> cells = CellsOf(board);
    int cameFrom = -1;
    for (int slide = 0; slide < WalkSlides; ++slide) {
        if (Tables.Estimate(cells) >= Target) {
            return board;
        }
        if (slide % 64 == 0 && Stopped(Break)) {
            return std::nullopt;
        }
        std::array<int, 4> choices{};
        int count = 0;
        for (const int cell : board.Slides()) {
            if (cell != cameFrom) {
                choices[static_cast<std::size_t>(count++)] = cell;
            }
        }
        std::uniform_int_distribution<int> pick(0, count - 1);
        const int cell = choices[static_cast<std::size_t>(pick(Generator))];
        cameFrom = board.Blank();
        std::swap(cells[static_cast<std::size_t>(cell)],
                  cells[static_cast<std::size_t>(board.Blank())]);
        board.SlideKnown(cell);
    }
    return std::nullopt;
}

} // namespace

std::optional<TLevelDraw> DrawFourInBand(const TLevel& Band, const TPatternTables& Tables,
                                         std::mt19937& Generator, const std::atomic<bool>* Break) {
    const int least = std::max(Band.Least, 1);
    const int most = std::max(Band.Most, least);
    const bool uniform = least >= UniformFrom;
    // Drawn once, so that a candidate dropped for its cost does not tilt the spread.
    const int target = uniform ? 0
                               : std::uniform_int_distribution<int>(
                                     least, std::min(most, std::max(least, WalkMost)))(Generator);
    TSolver4 solver(Tables);
    TSearchLimits limits;
    limits.Break = Break;
    limits.MaxNodes = uniform ? UniformBudget : WalkBudget;
    TLevelDraw draw;
    while (!Stopped(Break)) {
        const std::optional<TBoard> candidate =
            uniform ? DrawSolvable(Width, Generator) : Walk(target, Tables, Generator, Break);
        if (!candidate) {
            continue;
        }
        const TSearchResult result = solver.Solve(CellsOf(*candidate), limits);
        ++draw.Tries;
        draw.Nodes += result.Nodes;
        if (result.Status != TSearchStatus::Solved) {
            continue; // over the budget, or broken (the loop's test ends it)
        }
        const int distance = static_cast<int>(result.Cells.size());
        if (distance < least) {
            continue;
        }
        // Along the optimal path the distance falls by one a slide: step down to the target, or
        // to the band's top for a uniform draw above it.
        const int keep = uniform ? std::min(distance, most) : target;
        const auto drop = static_cast<std::size_t>(distance - keep);
        draw.Board = drop == 0
                         ? *candidate
                         : BoardsAfter(*candidate, std::span(result.Cells).first(drop)).back();
        draw.Cells.assign(result.Cells.begin() + static_cast<std::ptrdiff_t>(drop),
                          result.Cells.end());
        return draw;
    }
    return std::nullopt;
}
