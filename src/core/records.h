// The player's records: per level the best won game without hints and the number of games won,
// with the text they are kept in.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game.h"

struct TResult {
    int Over;           // moves beyond the fewest the start needed
    TMilliseconds Time; // from the first slide to the win
    bool operator==(const TResult&) const = default;
};

// Fewer moves over the optimum first, then the shorter time.
bool Better(const TResult& Candidate, const TResult& Than);

struct TLevelRecord {
    int Won = 0;
    std::optional<TResult> Best; // none until a game is won without hints
    bool operator==(const TLevelRecord&) const = default;
};

class TRecords final {
public:
    struct TParsed;

    // Notes a won game of Level; true when it became the level's best.
    bool AddWin(int Level, int Moves, int Optimum, int Hints, TMilliseconds Time);
    const TLevelRecord& At(int Level) const { return ByLevel.at(static_cast<std::size_t>(Level)); }

    std::string Serialise() const;
    // Reads what Serialise wrote. A line that is not a sound record is left out and marks the
    // text corrupt; the records of the other lines are kept.
    static TParsed Parse(std::string_view Text);

    bool operator==(const TRecords&) const = default;

private:
    std::array<TLevelRecord, Levels.size()> ByLevel{};
};

struct TRecords::TParsed {
    TRecords Records;
    bool Corrupt = false;
};
