// One game of the puzzle: the board, the player's count, every slide with who made it, undo and
// redo, the help taken, the game's clock and its win. The window shows it and forwards commands
// to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board.h"
#include "enginecells.h"
#include "moves.h"
#include "widths.h"

// Milliseconds on a clock that never runs backwards, from any origin; the caller supplies them.
using TMilliseconds = std::int64_t;

enum class TSlideBy : std::uint8_t { Player, Hint, Playback };

struct TSlide {
    std::int8_t From; // the cell the tile left; the empty cell after the slide
    std::int8_t To;   // the empty cell it slid into
    TSlideBy By;
    bool operator==(const TSlide&) const = default;
};

// A time as hours, minutes and seconds, "H:MM:SS", rounded to the second (a clock's tick lands a
// few milliseconds either side of it) and never below zero; the hours do not wrap at a day.
std::string ClockText(TMilliseconds Time);

// The game's time: it runs from the first slide and stops for good at the win.
class TGameClock final {
public:
    void Slide(TMilliseconds Now);
    void Stop(TMilliseconds Now);
    bool Started() const { return Begin.has_value(); }
    bool Running() const { return Begin && !End; }
    TMilliseconds Elapsed(TMilliseconds Now) const;
    // A clock that had run for Elapsed when its game was put away, running on from Now; none
    // started when its game had no slide yet.
    static TGameClock Resumed(bool Started, TMilliseconds Elapsed, TMilliseconds Now);

private:
    std::optional<TMilliseconds> Begin;
    std::optional<TMilliseconds> End;
};

// A new game's board for Level; the shuffle starts from Cells.
TCells NewBoard(int Level, const TCells& Cells, std::mt19937& Generator);
// A new game's board of Width for Level. On 3x3 as above, shuffled from Current when it is 3 wide
// and from the goal otherwise; on the larger boards a uniform draw among the solvable ones, which
// is what players of those sizes call a fair scramble.
TBoard NewBoard(int Width, int Level, const TBoard& Current, std::mt19937& Generator);

// A won game, as the records keep it.
struct TWin {
    int Level = ShuffleLevel;
    int Moves = 0;
    std::optional<int> Optimum; // the fewest moves the start needed, where it is known
    TMilliseconds Time = 0;
    bool ByPlayer = false; // the player's own slide made the win, not a hint's or a playback's
    bool Unaided = false;  // no hint, no undo, and the fewest moves never shown
    int Width = 3;
    int Hints = 0;       // slides a hint or a playback made
    bool Chosen = false; // the start was the player's, not drawn
    // Only a game that the player finished goes into the records, and not the 3x3 shuffle's nor
    // one from a start the player chose.
    bool Counts() const { return ByPlayer && !Chosen && !Offer(Width).IsShuffle(Level); }
};

// An unfinished game as it is put away and taken up again: everything undo, redo, the replay,
// the clock and the records read.
struct TKeptGame {
    TBoard Start = TBoard::Goal(3);
    int Level = ShuffleLevel;
    bool Chosen = false;
    std::vector<TSlide> Done;   // from the start to the board
    std::vector<TSlide> Undone; // what could be redone, the next to redo last
    int Hints = 0;              // slides a hint or a playback made, undone ones among them
    bool Undid = false;
    bool FewestSeen = false;
    bool ClockStarted = false;
    TMilliseconds Elapsed = 0;
    std::optional<int> Optimum;
    bool operator==(const TKeptGame&) const = default;
};

class TGame final {
public:
    explicit TGame(const TBoard& Start, int Level = ShuffleLevel);

    // Starts again on Start, of any width, as a game of Level: no slides, nothing to undo or
    // redo, no help taken, the clock not started, the optimum not known.
    // Chosen: the start is the player's own, not drawn; such a game is neither timed nor kept.
    void NewGame(const TBoard& Start, int Level = ShuffleLevel, bool Chosen = false);

    const TBoard& Board() const { return Current; }
    const TBoard& Start() const { return First; }
    int Width() const { return Current.Width(); }
    int Blank() const { return Current.Blank(); }
    // The player's own slides; a hint's or a playback's slide does not count.
    int MoveCount() const { return Count; }
    // Slides that a hint or a playback made for the player; undo does not take them back.
    int Hints() const { return HintCount; }
    bool IsGoal() const { return Current.IsGoal(); }
    // The board reached the goal by a slide; the clock stopped there.
    bool Won() const { return AtWin.has_value(); }
    // The last command was the slide that won the game: true once per game, until the next
    // command.
    bool JustWon() const { return WonNow; }
    int Level() const { return GameLevel; }
    // A level's game shows its time and goes into the records; the 3x3 shuffle's does neither.
    bool Timed() const { return !FromChosen && !Offer(Width()).IsShuffle(GameLevel); }
    bool Chosen() const { return FromChosen; }
    // The fewest moves the start needs, once someone has found it out.
    std::optional<int> Optimum() const { return StartOptimum; }
    void SetOptimum(int Moves) { StartOptimum = Moves; }
    // The player saw the fewest moves from the board: help, as a hint is.
    void ShowedFewest() { FewestSeen = true; }
    // No hint, no undo, and the fewest moves never shown.
    bool Unaided() const { return HintCount == 0 && !Undid && !FewestSeen; }
    // The won game for the records as it stood at the win, with the optimum if it is known; the
    // slides made after it change nothing of it. Before a win, the game as it stands.
    TWin Win() const;
    const TGameClock& Clock() const { return Timer; }
    // Every slide from the start to the board, in order; replaying them rebuilds the board.
    const std::vector<TSlide>& History() const { return Done; }
    // The boards after each slide of the history in turn, the last one the board: a replay's
    // steps.
    std::vector<TBoard> ReplayBoards() const;
    bool CanUndo() const { return !Done.empty(); }
    bool CanRedo() const { return !Undone.empty(); }

    // Slides the tile in Cell into the empty cell; false, changing nothing, unless they share a
    // side. A new slide clears what could be redone.
    bool Slide(int Cell, TSlideBy By, TMilliseconds Now);
    // Puts Next on the board if one slide leads there (a solution's step) and records that
    // slide; false, changing nothing, otherwise. A board equal to this one changes nothing.
    bool Step(const TBoard& Next, TSlideBy By, TMilliseconds Now);
    // Takes back the last slide, whoever made it, with the count as it was before it.
    bool Undo();
    // Makes the last undone slide again, as its maker made it.
    bool Redo(TMilliseconds Now);

    // The game put away at Now; a won game is not one to keep.
    TKeptGame Keep(TMilliseconds Now) const;
    // The game taken up again at Now, its clock going on from where it stood; false, changing
    // nothing, unless Kept is a game this one could have been: its slides follow from its start
    // and leave the board short of the goal, its redos follow from there, its level exists.
    bool Resume(const TKeptGame& Kept, TMilliseconds Now);

private:
    void Apply(const TSlide& Move, TMilliseconds Now);

    TBoard First; // the start of the game, for the replay
    TBoard Current;
    int Count = 0;
    int HintCount = 0;
    int GameLevel = ShuffleLevel;
    bool FromChosen = false;
    std::optional<int> StartOptimum;
    bool WonNow = false;
    bool Undid = false;
    bool FewestSeen = false;
    std::optional<TWin> AtWin; // the game as the winning slide left it; its optimum comes later
    TGameClock Timer;
    std::vector<TSlide> Done;
    std::vector<TSlide> Undone; // the next to redo last
};
