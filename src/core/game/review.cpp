// The review of a game: its boards replayed from the start, their figures, and what follows from
// them.
#include "review.h"

#include <stdexcept>

#include "distance.h"
#include "fewest.h"

// Replays a game's slides into boards and pairs each board with the fewest moves from it, as far
// as known. Follow checks and adds slides with their new figures empty; Update fills those later
// from a source, through SetFigure. Path and Figures run in step and are one longer than Slides,
// so board n lies between Slides[n - 1] and Slides[n]. Unknown counts the empty figures, and
// Complete rests on it.
std::optional<int> TWidthFigures::Fewest(const TBoard& Board) const {
    if (Board.Width() == 3) {
        // The table is built once, on a thread of the session's; until then nothing is known.
        if (!TDistanceTable::Ready()) {
            return std::nullopt;
        }
        const int distance = TDistanceTable::Get().Distance(ToEngineCells(Board));
        return distance == TDistanceTable::Unsolvable ? std::nullopt : std::optional(distance);
    }
    if (Board.Width() == 4 && Finder) {
        return Finder->Known(Board);
    }
    return std::nullopt;
}

// Follow reads Path.front(), so the start and its empty figure must be in place before the call;
// it then finds the same start and only appends.
TReview::TReview(const TBoard& Start, std::span<const TSlide> History)
    : Path{Start}, Figures{std::nullopt}, Unknown(1) {
    Follow(Start, History);
}

std::size_t TReview::Follow(const TBoard& Start, std::span<const TSlide> History) {
    if (!Reviewable(Start.Width())) {
        throw std::invalid_argument("no review on a board of this width");
    }
    const bool same = Start == Path.front();
    std::size_t kept = 0;
    // Old slides a b c against new a b d e give kept = 2: c is dropped, d and e are added.
    while (same && kept < Slides.size() && kept < History.size()) {
        const TReviewRow& row = Slides[kept];
        const TSlide& slide = History[kept];
        if (row.From != slide.From || row.To != slide.To || row.By != slide.By) {
            break;
        }
        ++kept;
    }
    // The new boards first, so that a history that does not fit leaves the review as it was.
    std::vector<TReviewRow> rows;
    std::vector<TBoard> boards;
    TBoard board = same ? Path[kept] : Start;
    for (std::size_t move = kept; move < History.size(); ++move) {
        const TSlide& slide = History[move];
        // Each slide must fill the cell that is empty at that point, from a cell next to it. A
        // throw here has touched only the local vectors.
        if (slide.To != board.Blank() || !Adjacent(board.Width(), slide.From, slide.To)) {
            throw std::invalid_argument("a slide of the history does not follow from the board");
        }
        rows.push_back(TReviewRow{static_cast<int>(move) + 1, board.At(slide.From), slide.From,
                                  slide.To, slide.By, std::nullopt, std::nullopt});
        board.SlideKnown(slide.From);
        boards.push_back(board);
    }
    if (!same) {
        Path = {Start};
        Figures = {std::nullopt};
        Slides.clear();
        Unknown = 1;
    }
    // Figures[kept] belongs to a board that stays, so the count starts one beyond it. This must
    // run before the erase, while the figures being dropped can still be looked at.
    for (std::size_t move = kept + 1; move < Figures.size(); ++move) {
        Unknown -= Figures[move] ? 0 : 1;
    }
    const auto end = static_cast<std::ptrdiff_t>(kept);
    Path.erase(Path.begin() + end + 1, Path.end());
    Figures.erase(Figures.begin() + end + 1, Figures.end());
    Slides.erase(Slides.begin() + end, Slides.end());
    for (std::size_t move = 0; move < rows.size(); ++move) {
        // The board before this row is the one after the previous row, so a figure already known
        // carries over.
        rows[move].Before = Figures.back();
        Slides.push_back(rows[move]);
        Path.push_back(boards[move]);
        Figures.push_back(std::nullopt);
        ++Unknown;
    }
    return kept;
}

int TReview::Update(const TKnownFigures& Source) {
    int came = 0;
    for (std::size_t move = 0; move < Figures.size() && Unknown > 0; ++move) {
        if (Figures[move]) {
            continue;
        }
        if (const std::optional<int> figure = Source.Fewest(Path[move])) {
            SetFigure(move, *figure);
            ++came;
        }
    }
    return came;
}

void TReview::SetFigure(std::size_t Move, int Figure) {
    Figures[Move] = Figure;
    --Unknown;
    if (Move > 0) {
        Slides[Move - 1].After = Figure;
    }
    if (Move < Slides.size()) {
        Slides[Move].Before = Figure;
    }
}

std::optional<int> TReview::Ideal(std::size_t Move) const {
    if (!Figures.front()) {
        return std::nullopt;
    }
    const auto start = static_cast<std::size_t>(*Figures.front());
    // Compared before subtracting because the values are unsigned: a start of 20 gives 13 at move
    // 7, and 0 from move 20 on.
    return static_cast<int>(Move < start ? start - Move : 0);
}

TReviewSummary TReview::Summary() const {
    TReviewSummary summary;
    summary.Start = Figures.front();
    summary.Now = Figures.back();
    for (const TReviewRow& row : Slides) {
        summary.Moves += row.By == TSlideBy::Player ? 1 : 0;
        summary.Hints += row.By == TSlideBy::Hint ? 1 : 0;
        summary.Played += row.By == TSlideBy::Playback ? 1 : 0;
        // A row lacking either figure counts as no detour, so this number can still rise until the
        // review is complete.
        summary.Detours += row.Detour() ? 1 : 0;
    }
    summary.Complete = Complete();
    return summary;
}
