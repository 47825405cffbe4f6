// The player's records: per level the best won game without help and the number of games won,
// with the text they are kept in.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "game.h"

// The largest figures a record holds. The writer clamps to them and the reader accepts them, so
// whatever is written is read back.
inline constexpr int MostGamesWon = std::numeric_limits<int>::max();
inline constexpr int MostMovesOver = std::numeric_limits<int>::max();
inline constexpr TMilliseconds MostTime = std::numeric_limits<TMilliseconds>::max();

struct TResult {
    int Over; // moves beyond the fewest the start needed; all the moves where that is unknown
    TMilliseconds Time; // from the first slide to the win
    bool operator==(const TResult&) const = default;
};

// Fewer moves over the optimum first, then the shorter time.
bool Better(const TResult& Candidate, const TResult& Than);

struct TLevelRecord {
    int Won = 0;
    std::optional<TResult> Best; // none until a game is won without help
    bool operator==(const TLevelRecord&) const = default;
};

class TRecords final {
public:
    struct TParsed;

    // Notes a won game; true when it became its level's best. A win that does not count for the
    // records (TWin::Counts) changes nothing; one on 3x3 or 4x4 without its optimum is counted
    // but cannot be a best.
    bool AddWin(const TWin& Win);
    // Adds Other's games won to these and keeps the better best of each level.
    void Merge(const TRecords& Other);
    const TLevelRecord& At(int Level) const { return ByLevel.at(static_cast<std::size_t>(Level)); }

    std::string Serialise() const;
    // Reads what Serialise wrote. A line that is not a sound record is left out and marks the
    // text corrupt; the records of the other lines are kept. A text that does not begin with
    // this version's header is foreign: nothing in it is read.
    static TParsed Parse(std::string_view Text);

    bool operator==(const TRecords&) const = default;

private:
    std::array<TLevelRecord, MaxLevels> ByLevel{};
};

struct TRecords::TParsed {
    TRecords Records;
    bool Corrupt = false;
    // Written by something else, or by a later version: not ours to change.
    bool Foreign = false;
};
