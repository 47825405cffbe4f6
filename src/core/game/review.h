// A game looked back on move by move: each slide with the fewest moves before and after it, the
// slides that took the board further from the goal, and the figures of the summary line. It
// follows the game as it grows or is taken back, and fills in as the figures become known.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "board.h"
#include "game.h"

class TFewestMoves;

// Only a width whose fewest moves can be had in a player's time has a review.
constexpr bool Reviewable(int Width) {
    return Offer(Width).Fewest;
}

// Where a review's figures come from: the fewest moves from a board to the goal, if known yet.
// It answers at once, never waiting for a figure.
class TKnownFigures {
public:
    virtual std::optional<int> Fewest(const TBoard& Board) const = 0;

protected:
    ~TKnownFigures() = default;
};

// The figures a player's game has: on 3x3 from the distance table once it is built, on 4x4 the
// finder's (none without one), elsewhere none. Any thread may ask, as the finder allows.
class TWidthFigures final : public TKnownFigures {
public:
    explicit TWidthFigures(const TFewestMoves* Finder = nullptr) : Finder(Finder) {}
    std::optional<int> Fewest(const TBoard& Board) const override;

private:
    const TFewestMoves* Finder;
};

struct TReviewRow {
    int Number = 0; // of the slide, from 1
    int Tile = 0;   // the tile it slid
    int From = 0;   // the tile's cell before the slide: the empty cell after it
    int To = 0;     // its cell after: the empty cell before
    TSlideBy By = TSlideBy::Player;
    std::optional<int> Before; // the fewest moves from the board before the slide, once known
    std::optional<int> After;  // and from the board after it
    // The slide took the board one further from the goal. Every slide changes the distance by
    // one, so such a slide costs two moves in all: itself and the one that makes up for it.
    bool Detour() const { return Before && After && *After > *Before; }
    bool operator==(const TReviewRow&) const = default;
};

struct TReviewSummary {
    std::optional<int> Start; // the fewest moves from the start
    std::optional<int> Now;   // and from the board after the last slide
    int Moves = 0;            // the player's own slides
    int Hints = 0;            // slides a hint made
    int Played = 0;           // slides a playback made (Solve); with Hints, TGame::Hints()
                              // while nothing was undone
    int Detours = 0;          // slides known to be detours, whoever made them
    int DetourMoves() const { return 2 * Detours; }
    // Every figure is known: the detours are all counted, and Moves + Hints + Played is
    // Start - Now + DetourMoves().
    bool Complete = false;
    bool operator==(const TReviewSummary&) const = default;
};

class TReview final {
public:
    // A review of a game from Start and the slides of History. Throws std::invalid_argument for a
    // width that is not Reviewable, or for a history whose slides do not follow from Start.
    explicit TReview(const TBoard& Start, std::span<const TSlide> History = {});

    // Brings the review to the game as it is now (TGame::Start(), TGame::History()), under the
    // same rules as the constructor; on a throw the review is as it was. The rows the two
    // histories share keep their figures; a new start begins again. Returns how many rows were
    // kept: the rows from there on are new, and any beyond the new end are gone.
    std::size_t Follow(const TBoard& Start, std::span<const TSlide> History);
    // Takes the figures Source knows of the boards still without one; returns how many came.
    int Update(const TKnownFigures& Source);

    const TBoard& Start() const { return Path.front(); }
    const std::vector<TReviewRow>& Rows() const { return Slides; }
    // The start, then the board after each slide in turn: a row's board is Boards()[Number]. What
    // a figure source may be asked to find (TFewestMoves::Review).
    const std::vector<TBoard>& Boards() const { return Path; }
    // The fewest moves from the board after Move slides (0: the start), once known.
    std::optional<int> Fewest(std::size_t Move) const { return Figures.at(Move); }
    // The ideal line: the start's figure going down by one a move, to the goal and no further.
    std::optional<int> Ideal(std::size_t Move) const;
    TReviewSummary Summary() const;
    bool Complete() const { return Unknown == 0; }

private:
    void SetFigure(std::size_t Move, int Figure);

    std::vector<TBoard> Path;                // Rows() + 1 boards
    std::vector<std::optional<int>> Figures; // one a board
    std::vector<TReviewRow> Slides;
    std::size_t Unknown = 0; // boards without a figure
};
