// The game's rules: slides, the player's count, undo and redo, hints, the clock and new boards.
#include "game.h"

#include <algorithm>
#include <cstdlib>

#include "distance.h"

namespace {

// Cells are numbered row by row, so a % 3 is the column and a / 3 the row. A summed distance of
// exactly 1 rules out diagonals and row ends: cells 2 and 3 differ by one, yet lie 2 + 1 = 3
// apart.
bool Neighbours(int a, int b) {
    return std::abs(a % 3 - b % 3) + std::abs(a / 3 - b / 3) == 1;
}

// A board without a 0 gives 9, one past the last cell, because find then returns the end. Slide
// and Step reject a blank above 8 before using it as an index.
int FindBlank(const TCells& Cells) {
    return static_cast<int>(std::find(Cells.begin(), Cells.end(), 0) - Cells.begin());
}

// Makes no check of its own: To must be the blank when it runs, so slides have to be replayed in
// the order they were made.
void Replay(TCells& Cells, const TSlide& Slide) {
    Cells[static_cast<std::size_t>(Slide.To)] = Cells[static_cast<std::size_t>(Slide.From)];
    Cells[static_cast<std::size_t>(Slide.From)] = 0;
}

} // namespace

void TGameClock::Slide(TMilliseconds Now) {
    if (!Begin) {
        Begin = Now;
    }
}

void TGameClock::Stop(TMilliseconds Now) {
    if (Running()) {
        End = Now;
    }
}

TMilliseconds TGameClock::Elapsed(TMilliseconds Now) const {
    if (!Begin) {
        return 0;
    }
    // Once End is set, Now no longer matters; before that, a Now earlier than Begin reads as 0
    // rather than a negative time.
    return std::max<TMilliseconds>(0, End.value_or(Now) - *Begin);
}

TCells Shuffle(const TCells& Cells, std::mt19937& Generator) {
    TMove m(Cells);
    for (int step = 0; step < ShuffleMoves; ++step) {
        std::uniform_int_distribution<int> pick(0, m.ChildCount() - 1);
        // Only the child's cells are carried into the next step, so no chain of earlier positions
        // builds up over the walk.
        m = TMove(m.MakeChild(pick(Generator))->Cells);
    }
    return m.Cells;
}

TCells NewBoard(int Level, const TCells& Cells, std::mt19937& Generator) {
    // Levels past the end of the table are shuffled as well, which keeps the index below in range.
    if (Level <= ShuffleLevel || Level >= static_cast<int>(Levels.size())) {
        return Shuffle(Cells, Generator);
    }
    const TLevel& band = Levels[static_cast<std::size_t>(Level)];
    return TDistanceTable::Get().DrawInBand(band.Least, band.Most, Generator);
}

TGame::TGame(const TCells& Start, int Level) {
    NewGame(Start, Level);
}

void TGame::NewGame(const TCells& Start, int Level) {
    First = Start;
    Board = Start;
    BlankCell = FindBlank(Start);
    Count = 0;
    HintCount = 0;
    GameLevel = Level;
    StartOptimum.reset();
    HasWon = false;
    WonNow = false;
    Undid = false;
    FewestSeen = false;
    LastByPlayer = false;
    Timer = TGameClock();
    Done.clear();
    Undone.clear();
}

TWin TGame::Win() const {
    // The clock stopped at the win, so any time reads its figure.
    return TWin{GameLevel,        Count,        StartOptimum.value_or(0),
                Timer.Elapsed(0), LastByPlayer, Unaided()};
}

bool TGame::IsGoal() const {
    return TMove(Board).IsGoal();
}

bool TGame::Slide(int Cell, TSlideBy By, TMilliseconds Now) {
    WonNow = false;
    if (Cell < 0 || Cell > 8 || BlankCell > 8 || !Neighbours(Cell, BlankCell)) {
        return false;
    }
    // A new slide replaces whatever was undone, so those slides can't be redone. Redo calls Apply
    // directly and so keeps the remaining ones.
    Undone.clear();
    if (By != TSlideBy::Player) {
        ++HintCount;
    }
    Apply(TSlide{static_cast<std::int8_t>(Cell), static_cast<std::int8_t>(BlankCell), By}, Now);
    return true;
}

bool TGame::Step(const TCells& Cells, TSlideBy By, TMilliseconds Now) {
    const int cell = FindBlank(Cells);
    if (cell > 8 || !Neighbours(cell, BlankCell)) {
        return false;
    }
    // The slide is tried on a copy and the whole board compared, so a position whose blank is next
    // door but whose other tiles differ is refused.
    TCells after = Board;
    std::swap(after[static_cast<std::size_t>(cell)], after[static_cast<std::size_t>(BlankCell)]);
    return after == Cells && Slide(cell, By, Now);
}

bool TGame::Undo() {
    WonNow = false;
    if (Done.empty()) {
        return false;
    }
    Undid = true;
    const TSlide last = Done.back();
    Done.pop_back();
    std::swap(Board[static_cast<std::size_t>(last.From)], Board[static_cast<std::size_t>(last.To)]);
    // After a slide from 3 to 4 the blank is at 3; swapping the two cells returns the tile to 3
    // and the blank to 4, which is To.
    BlankCell = last.To;
    // Only the player's count goes back. HintCount keeps the help already taken, and Redo doesn't
    // add to it again.
    if (last.By == TSlideBy::Player) {
        --Count;
    }
    Undone.push_back(last);
    return true;
}

bool TGame::Redo(TMilliseconds Now) {
    WonNow = false;
    if (Undone.empty()) {
        return false;
    }
    const TSlide next = Undone.back();
    Undone.pop_back();
    Apply(next, Now);
    return true;
}

TCells TGame::Replayed(std::size_t Slides) const {
    TCells cells = First;
    for (std::size_t i = 0; i < Slides && i < Done.size(); ++i) {
        Replay(cells, Done[i]);
    }
    return cells;
}

std::vector<TCells> TGame::ReplayBoards() const {
    std::vector<TCells> boards;
    boards.reserve(Done.size());
    TCells cells = First;
    for (const TSlide& slide : Done) {
        Replay(cells, slide);
        boards.push_back(cells);
    }
    return boards;
}

void TGame::Apply(const TSlide& Move, TMilliseconds Now) {
    Replay(Board, Move);
    BlankCell = Move.From;
    if (Move.By == TSlideBy::Player) {
        ++Count;
    }
    Done.push_back(Move);
    Timer.Slide(Now);
    // HasWon stays set until NewGame, so undoing the winning slide and redoing it neither
    // announces a second win nor moves the stopped clock.
    if (!HasWon && IsGoal()) {
        HasWon = true;
        WonNow = true;
        LastByPlayer = Move.By == TSlideBy::Player;
        Timer.Stop(Now);
    }
}
