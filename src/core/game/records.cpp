// Records and their text: a header line, then one line per level with games won and the best.
#include "records.h"

#include <algorithm>
#include <vector>

#include "fields.h"

namespace {

constexpr std::string_view Header = "mosaro-records 1";

int Saturated(int Count, int More) {
    return More > MostGamesWon - Count ? MostGamesWon : Count + More;
}

} // namespace

bool Better(const TResult& Candidate, const TResult& Than) {
    return Candidate.Over != Than.Over ? Candidate.Over < Than.Over : Candidate.Time < Than.Time;
}

bool TRecords::AddWin(const TWin& Win) {
    if (!Win.Counts() || Win.Level < 0 || Win.Level >= static_cast<int>(ByLevel.size())) {
        return false;
    }
    TLevelRecord& record = ByLevel[static_cast<std::size_t>(Win.Level)];
    record.Won = Saturated(record.Won, 1);
    // A size measured against the optimum, whose start was never solved (its tables could not be
    // had in time): the win counts, but there is nothing to compare it by.
    if (!Win.Optimum && Offer(Win.Width).Fewest) {
        return false;
    }
    // In 64 bits, so that no count of moves can overflow the difference. On 5x5, where the optimum
    // cannot be known, the moves themselves are the figure.
    const long long over = std::clamp<long long>(
        static_cast<long long>(Win.Moves) - Win.Optimum.value_or(0), 0, MostMovesOver);
    const TResult result{static_cast<int>(over), std::clamp<TMilliseconds>(Win.Time, 0, MostTime)};
    if (!Win.Unaided || (record.Best && !Better(result, *record.Best))) {
        return false;
    }
    record.Best = result;
    return true;
}

void TRecords::Merge(const TRecords& Other) {
    for (std::size_t level = 0; level < ByLevel.size(); ++level) {
        TLevelRecord& mine = ByLevel[level];
        const TLevelRecord& theirs = Other.ByLevel[level];
        mine.Won = Saturated(mine.Won, theirs.Won);
        if (theirs.Best && (!mine.Best || Better(*theirs.Best, *mine.Best))) {
            mine.Best = theirs.Best;
        }
    }
}

std::string TRecords::Serialise() const {
    std::string text(Header);
    text += '\n';
    for (std::size_t level = 0; level < ByLevel.size(); ++level) {
        const TLevelRecord& record = ByLevel[level];
        if (record.Won == 0) {
            continue;
        }
        text += std::to_string(level) + ' ' + std::to_string(record.Won);
        text += record.Best ? ' ' + std::to_string(record.Best->Over) + ' ' +
                                  std::to_string(record.Best->Time)
                            : std::string(" - -");
        text += '\n';
    }
    return text;
}

TRecords::TParsed TRecords::Parse(std::string_view Text) {
    TParsed parsed;
    if (Text.empty()) {
        // An empty file holds nothing to keep: it is ours to write.
        return parsed;
    }
    std::array<bool, MaxLevels> seen{};
    bool first = true;
    while (!Text.empty() || first) {
        const std::size_t end = std::min(Text.find('\n'), Text.size());
        std::string_view line = Text.substr(0, end);
        Text.remove_prefix(std::min(end + 1, Text.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (first) {
            first = false;
            if (line != Header) {
                // Not our file, or one from a later version: nothing in it can be trusted.
                parsed.Corrupt = true;
                parsed.Foreign = true;
                return parsed;
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        const auto level =
            words.size() == 4 ? Number<std::size_t>(words[0], 0, MaxLevels - 1) : std::nullopt;
        const auto won = words.size() == 4 ? Number<int>(words[1], 0, MostGamesWon) : std::nullopt;
        const bool noBest = words.size() == 4 && words[2] == "-" && words[3] == "-";
        const auto over =
            words.size() == 4 ? Number<int>(words[2], 0, MostMovesOver) : std::nullopt;
        const auto time = words.size() == 4
                              ? Number<TMilliseconds>(words[3], TMilliseconds{0}, MostTime)
                              : std::nullopt;
        if (!level || seen[*level] || !won || *won == 0 || (!noBest && (!over || !time))) {
            parsed.Corrupt = true;
            continue;
        }
        seen[*level] = true;
        TLevelRecord& record = parsed.Records.ByLevel[*level];
        record.Won = *won;
        if (!noBest) {
            record.Best = TResult{*over, *time};
        }
    }
    return parsed;
}
