// The fewest-moves source: the 3x3 table's look-ups and the 4x4 finder behind one face.
#include "fewestsource.h"

#include <algorithm>

#include "distance.h"

// Routes questions about fewest moves by board width: 3x3 figures come from the distance table,
// everything else goes to the finder. A 3x3 figure stays unknown until the table is ready, and
// asking for one does not start the build.
TFewestSource::TFewestSource(std::function<void()> Found, const TPatternTables* Tables)
    : Found(Found), Four(Found, Tables) {}

// Members go in reverse order, so TableBuilder joins its thread while Found, which that thread
// calls, still exists.
TFewestSource::~TFewestSource() = default;

void TFewestSource::BuildTable() {
    // A thread that has run to its end stays joinable, so a later call starts no second build.
    if (TableBuilder.joinable() || TDistanceTable::Ready()) {
        return;
    }
    TableBuilder = std::jthread([this] {
        TDistanceTable::Get();
        if (Found) {
            Found();
        }
    });
}

void TFewestSource::NewGame(const TBoard& Start) {
    Four.NewGame(Start);
}

void TFewestSource::Show(const std::optional<TBoard>& Board) {
    Four.Show(Board);
}

std::optional<int> TFewestSource::Known(const TBoard& Board) const {
    if (Board.Width() == 4) {
        return Four.Known(Board);
    }
    if (Board.Width() != 3 || !TDistanceTable::Ready()) {
        return std::nullopt;
    }
    TCells cells{};
    std::copy(Board.Cells().begin(), Board.Cells().end(), cells.begin());
    const int moves = TDistanceTable::Get().Distance(cells);
    return moves == TDistanceTable::Unsolvable ? std::nullopt : std::optional(moves);
}

void TFewestSource::Learn(const TBoard& Start, const std::vector<int>& Cells) {
    Four.Learn(Start, Cells);
}

void TFewestSource::Review(std::vector<TBoard> Path) {
    if (!Path.empty() && Path.front().Width() == 3) {
        BuildTable();
    }
    Four.Review(std::move(Path));
}
