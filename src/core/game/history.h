// Every game the player won, one by one, with the text it is kept in: a file of its own beside
// the records, which keep their format.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game.h"
#include "records.h"

// A moment on the wall clock: milliseconds since 1970-01-01 00:00 UTC. The caller reads the clock.
using TWallTime = std::int64_t;

// The largest figures a game in the history holds, with the records' MostTime. The writer clamps
// to them and the reader accepts them, so whatever is written is read back.
inline constexpr TWallTime MostWallTime = std::numeric_limits<TWallTime>::max();
inline constexpr int MostCount = std::numeric_limits<int>::max(); // moves, fewest, hints

struct TWonGame {
    TWallTime When = 0; // the win
    int Width = 3;
    int Level = ShuffleLevel;
    int Moves = 0;             // the player's own slides
    std::optional<int> Fewest; // the fewest moves the start needed, where it was known
    TMilliseconds Time = 0;    // from the first slide to the win
    int Hints = 0;             // slides a hint or a playback made
    bool Unaided = false;      // no hint, no undo, and the fewest moves never shown

    // Moves beyond the start's fewest, as the records count them (never below 0): on a width
    // without the fewest moves, the moves themselves; none where the figure was not known.
    std::optional<int> Over() const;
    // In the order played; games won at the same moment in a fixed order of the rest.
    auto operator<=>(const TWonGame&) const = default;
};

class THistory final {
public:
    struct TParsed;

    // Notes the won game of Win (TGame::Win()), with the slides of help it had (TGame::Hints())
    // and the moment of the win; false, changing nothing, for a win the records do not count
    // (TWin::Counts) or one that is here already.
    bool AddWin(const TWin& Win, int Hints, TWallTime When);
    // Adds Game, its figures clamped to what the text holds; false, changing nothing, when it is
    // here already or its width (3 to 5) or level (below MaxLevels) is none there is.
    bool Add(TWonGame Game);
    // Adds Other's games that are not here. A game is the same game wherever it comes from, so a
    // merge of what two running copies wrote counts each game once, however often it is merged.
    void Merge(const THistory& Other);
    // In the order played (TWonGame's order), each once.
    const std::vector<TWonGame>& Games() const { return Played; }

    std::string Serialise() const;
    // Reads what Serialise wrote. A line that is not a sound game, or that repeats one, is left
    // out and marks the text corrupt; the games of the other lines are kept, in the order played
    // whatever order the lines are in. A text that does not begin with this version's header is
    // foreign: nothing in it is read, and it is not ours to write.
    static TParsed Parse(std::string_view Text);

    bool operator==(const THistory&) const = default;

private:
    std::vector<TWonGame> Played; // sorted, no two alike
};

struct THistory::TParsed {
    THistory History;
    bool Corrupt = false;
    // Written by something else, or by a later version: not ours to change.
    bool Foreign = false;
};
