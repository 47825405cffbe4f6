// The game's rules: slides, the player's count, undo and redo, hints, the clock and new boards.
#include "game.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "distance.h"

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

std::string ClockText(TMilliseconds Time) {
    // Rounds to the nearest second before splitting, so the carry reaches every field: 1499 ms
    // shows 0:00:01, 1500 ms 0:00:02, and 3599500 ms 1:00:00.
    const TMilliseconds seconds = (std::max<TMilliseconds>(Time, 0) + 500) / 1000;
    const auto two = [](TMilliseconds Value) {
        return std::string(Value < 10 ? "0" : "") + std::to_string(Value);
    };
    return std::to_string(seconds / 3600) + ':' + two(seconds / 60 % 60) + ':' + two(seconds % 60);
}

TGameClock TGameClock::Resumed(bool Started, TMilliseconds Elapsed, TMilliseconds Now) {
    TGameClock clock;
    if (Started) {
        // Begin is set back by the time already played, so Elapsed needs no separate offset:
        // resuming at 10000 with 4000 played sets Begin to 6000, and at 12000 the clock reads
        // 6000. A clock that had not started stays unset until the first slide.
        clock.Begin = Now - std::max<TMilliseconds>(Elapsed, 0);
    }
    return clock;
}

TMilliseconds TGameClock::Elapsed(TMilliseconds Now) const {
    if (!Begin) {
        return 0;
    }
    return std::max<TMilliseconds>(0, End.value_or(Now) - *Begin);
}

TCells NewBoard(int Level, const TCells& Cells, std::mt19937& Generator) {
    if (Level <= ShuffleLevel || Level >= static_cast<int>(Levels.size())) {
        // The board's slides come in the engine's order of moves: the walk is the engine's.
        return ToEngineCells(Shuffle(FromEngineCells(Cells), ShuffleMoves, Generator));
    }
    const TLevel& band = Levels[static_cast<std::size_t>(Level)];
    return TDistanceTable::Get().DrawInBand(band.Least, band.Most, Generator);
}

TBoard NewBoard(int Width, int Level, const TBoard& Current, std::mt19937& Generator) {
    // Level plays no part for other widths; the bands and the shuffle serve the 3-wide board only.
    if (Width != 3) {
        return DrawSolvable(Width, Generator);
    }
    // When the current board has another width there are no cells to shuffle from, so the walk
    // starts at the goal.
    const TCells from =
        Current.Width() == 3 ? ToEngineCells(Current) : ToEngineCells(TBoard::Goal(3));
    return FromEngineCells(NewBoard(Level, from, Generator));
}

TGame::TGame(const TBoard& Start, int Level) : First(Start), Current(Start) {
    NewGame(Start, Level);
}

void TGame::NewGame(const TBoard& Start, int Level, bool Chosen) {
    FromChosen = Chosen;
    First = Start;
    Current = Start;
    Count = 0;
    HintCount = 0;
    GameLevel = Level;
    StartOptimum.reset();
    WonNow = false;
    Undid = false;
    FewestSeen = false;
    AtWin.reset();
    Timer = TGameClock();
    Done.clear();
    Undone.clear();
}

// After a win the figures come from the copy taken at that moment, so undoing or playing on
// doesn't change them. Only Optimum is read afresh, because Apply stores it empty and it may
// become known later.
TWin TGame::Win() const {
    if (!AtWin) {
        return TWin{GameLevel, Count,   StartOptimum, Timer.Elapsed(0), false,
                    Unaided(), Width(), HintCount,    FromChosen};
    }
    TWin win = *AtWin;
    win.Optimum = StartOptimum;
    return win;
}

bool TGame::Slide(int Cell, TSlideBy By, TMilliseconds Now) {
    // Cleared even when the slide is refused, so WonNow speaks only of the latest call.
    WonNow = false;
    if (!Adjacent(Current.Width(), Cell, Current.Blank())) {
        return false;
    }
    Undone.clear();
    if (By != TSlideBy::Player) {
        ++HintCount;
    }
    Apply(TSlide{static_cast<std::int8_t>(Cell), static_cast<std::int8_t>(Current.Blank()), By},
          Now);
    return true;
}

bool TGame::Step(const TBoard& Next, TSlideBy By, TMilliseconds Now) {
    if (Next.Width() != Current.Width()) {
        return false;
    }
    const std::optional<TBoard> after = Current.AfterSlide(Next.Blank());
    // When AfterSlide gives no board, the empty optional compares unequal to Next and the step is
    // refused without touching the game.
    return after == Next && Slide(Next.Blank(), By, Now);
}

bool TGame::Undo() {
    WonNow = false;
    if (Done.empty()) {
        return false;
    }
    Undid = true;
    const TSlide last = Done.back();
    Done.pop_back();
    // The tile last moved stands at To and the blank at From, so sliding the tile at To puts both
    // back.
    Current.SlideKnown(last.To);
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
    // Goes through Apply rather than Slide, which would clear the other undone slides and count a
    // hint twice.
    Undone.pop_back();
    Apply(next, Now);
    return true;
}

std::vector<TBoard> TGame::ReplayBoards() const {
    std::vector<int> cells;
    cells.reserve(Done.size());
    for (const TSlide& slide : Done) {
        // From is the cell of the tile that moved, and a board follows from First and these cells
        // alone, as each slide goes into the blank.
        cells.push_back(slide.From);
    }
    return BoardsAfter(First, cells);
}

void TGame::Apply(const TSlide& Move, TMilliseconds Now) {
    Current.SlideKnown(Move.From);
    if (Move.By == TSlideBy::Player) {
        ++Count;
    }
    Done.push_back(Move);
    // The clock is started before the goal test, so a game won by its first slide has a running
    // clock to stop and a time of 0.
    Timer.Slide(Now);
    if (!AtWin && IsGoal()) {
        WonNow = true;
        Timer.Stop(Now);
        // Taken after the count is raised and the clock stopped, so the winning slide is included.
        // AtWin is then set until NewGame, which makes later arrivals at the goal no new win.
        AtWin =
            TWin{GameLevel, Count,   std::nullopt, Timer.Elapsed(Now), Move.By == TSlideBy::Player,
                 Unaided(), Width(), HintCount,    FromChosen};
    }
}

// Time is kept as a duration instead of a start moment, so Resume can fit it to a different Now.
// The player's count is left out because Resume recounts it from Done.
TKeptGame TGame::Keep(TMilliseconds Now) const {
    return TKeptGame{First,     GameLevel,      FromChosen,        Done,
                     Undone,    HintCount,      Undid,             FewestSeen,
                     Timer.Started(), Timer.Elapsed(Now), StartOptimum};
}

// Checks everything on local boards first and changes the game only after the last check, so a
// false return leaves the game in progress as it was.
bool TGame::Resume(const TKeptGame& Kept, TMilliseconds Now) {
    if (Kept.Level < ShuffleLevel || Kept.Level >= static_cast<int>(Offer(Kept.Start.Width()).Levels.size()) ||
        Kept.Hints < 0) {
        return false;
    }
    // Every slide from the start, then every redo from the board, must be one that can be made.
    TBoard board = Kept.Start;
    int count = 0;
    for (const TSlide& slide : Kept.Done) {
        // Each slide must end in the blank left by the one before: with the blank at 4, a slide
        // from 3 to 4 is accepted and the next must go to 3.
        if (slide.To != board.Blank() || !Adjacent(board.Width(), slide.From, slide.To)) {
            return false;
        }
        board.SlideKnown(slide.From);
        count += slide.By == TSlideBy::Player ? 1 : 0;
    }
    if (board.IsGoal() && !Kept.Done.empty()) {
        return false; // won, or played on after a win: not a game to take up again
    }
    TBoard redone = board;
    // Walked from the back because Redo takes the last entry first; front to back, the slides
    // wouldn't join up with the board.
    for (auto slide = Kept.Undone.rbegin(); slide != Kept.Undone.rend(); ++slide) {
        if (slide->To != redone.Blank() || !Adjacent(redone.Width(), slide->From, slide->To)) {
            return false;
        }
        redone.SlideKnown(slide->From);
    }
    // Must come before the assignments below, since it clears the lists, counts, flags and clock
    // that they restore.
    NewGame(Kept.Start, Kept.Level, Kept.Chosen);
    Current = board;
    Count = count;
    HintCount = Kept.Hints;
    Undid = Kept.Undid;
    FewestSeen = Kept.FewestSeen;
    StartOptimum = Kept.Optimum;
    Done = Kept.Done;
    Undone = Kept.Undone;
    Timer = TGameClock::Resumed(Kept.ClockStarted, Kept.Elapsed, Now);
    return true;
}
