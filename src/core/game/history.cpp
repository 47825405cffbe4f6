// The history of won games and its text: a header line, then one line a game, in the order
// played: the moment, the width, the level, the moves, the start's fewest moves or "-", the time,
// the slides of help, and 1 for a game won unaided or 0.
#include "history.h"

#include <algorithm>
#include <iterator>

#include "fields.h"

namespace {

constexpr std::string_view Header = "mosaro-history 1";
constexpr std::size_t Fields = 8;

std::optional<TWonGame> Game(const std::vector<std::string_view>& Words) {
    if (Words.size() != Fields) {
        return std::nullopt;
    }
    const auto when = Number<TWallTime>(Words[0], 0, MostWallTime);
    const auto width = Number<int>(Words[1], TBoard::MinWidth, TBoard::MaxWidth);
    const auto level = Number<int>(Words[2], 0, MaxLevels - 1);
    const auto moves = Number<int>(Words[3], 0, MostCount);
    const bool unknown = Words[4] == "-";
    const auto fewest = Number<int>(Words[4], 0, MostCount);
    const auto time = Number<TMilliseconds>(Words[5], 0, MostTime);
    const auto hints = Number<int>(Words[6], 0, MostCount);
    const auto unaided = Number<int>(Words[7], 0, 1);
    if (!when || !width || !level || !moves || (!unknown && !fewest) || !time || !hints ||
        !unaided) {
        return std::nullopt;
    }
    return TWonGame{*when, *width, *level, *moves, fewest, *time, *hints, *unaided == 1};
}

} // namespace

std::optional<int> TWonGame::Over() const {
    if (!Fewest) {
        return Offer(Width).Fewest ? std::nullopt : std::optional(Moves);
    }
    // In 64 bits, so that no figures can overflow the difference.
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(Moves) - *Fewest, 0, MostCount));
}

bool THistory::AddWin(const TWin& Win, int Hints, TWallTime When) {
    return Win.Counts() && Add(TWonGame{When, Win.Width, Win.Level, Win.Moves, Win.Optimum,
                                        Win.Time, Hints, Win.Unaided});
}

bool THistory::Add(TWonGame Game) {
    if (Game.Width < TBoard::MinWidth || Game.Width > TBoard::MaxWidth || Game.Level < 0 ||
        Game.Level >= MaxLevels) {
        return false;
    }
    Game.When = std::max<TWallTime>(Game.When, 0);
    Game.Moves = std::max(Game.Moves, 0);
    if (Game.Fewest) {
        Game.Fewest = std::max(*Game.Fewest, 0);
    }
    Game.Time = std::max<TMilliseconds>(Game.Time, 0);
    Game.Hints = std::max(Game.Hints, 0);
    // Games come in the order played, so the place is nearly always the end.
    const auto at = std::lower_bound(Played.begin(), Played.end(), Game);
    if (at != Played.end() && *at == Game) {
        return false;
    }
    Played.insert(at, Game);
    return true;
}

void THistory::Merge(const THistory& Other) {
    std::vector<TWonGame> both;
    both.reserve(Played.size() + Other.Played.size());
    std::set_union(Played.begin(), Played.end(), Other.Played.begin(), Other.Played.end(),
                   std::back_inserter(both));
    Played = std::move(both);
}

std::string THistory::Serialise() const {
    std::string text(Header);
    text += '\n';
    text.reserve(text.size() + Played.size() * 40);
    for (const TWonGame& game : Played) {
        text += std::to_string(game.When) + ' ' + std::to_string(game.Width) + ' ' +
                std::to_string(game.Level) + ' ' + std::to_string(game.Moves) + ' ' +
                (game.Fewest ? std::to_string(*game.Fewest) : std::string("-")) + ' ' +
                std::to_string(game.Time) + ' ' + std::to_string(game.Hints) + ' ' +
                (game.Unaided ? '1' : '0') + '\n';
    }
    return text;
}

THistory::TParsed THistory::Parse(std::string_view Text) {
    TParsed parsed;
    if (Text.empty()) {
        // An empty file holds nothing to keep: it is ours to write.
        return parsed;
    }
    if (TakeLine(Text) != Header) {
        // Not our file, or one from a later version: nothing in it can be trusted.
        parsed.Corrupt = true;
        parsed.Foreign = true;
        return parsed;
    }
    std::vector<TWonGame>& games = parsed.History.Played;
    while (!Text.empty()) {
        const std::string_view line = TakeLine(Text);
        if (line.empty()) {
            continue;
        }
        if (const std::optional<TWonGame> game = Game(Words(line))) {
            games.push_back(*game);
        } else {
            parsed.Corrupt = true;
        }
    }
    // As written, the lines are in order already and this costs one pass.
    if (!std::is_sorted(games.begin(), games.end())) {
        std::sort(games.begin(), games.end());
    }
    const auto repeats = std::unique(games.begin(), games.end());
    if (repeats != games.end()) {
        parsed.Corrupt = true;
        games.erase(repeats, games.end());
    }
    return parsed;
}
