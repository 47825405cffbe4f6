// The history's games as CSV. No field holds a comma, a quote or a line break, so none is quoted.
#include "export.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::int64_t MsPerDay = 86400000;

struct TCivil {
    std::int64_t Year;
    int Month; // 1 to 12
    int Day;   // 1 to 31
};

// The proleptic Gregorian date of a count of days since 1970-01-01, exact over the whole range of
// 64-bit days (the calendar repeats every 400 years, 146097 days).
TCivil CivilFromDays(std::int64_t Days) {
    const std::int64_t z = Days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::string Seconds(std::int64_t Milliseconds) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(Milliseconds % 1000));
    return std::to_string(Milliseconds / 1000) + fraction;
}

std::string Optional(const std::optional<int>& Figure) {
    return Figure ? std::to_string(*Figure) : std::string();
}

} // namespace

std::string UtcText(TWallTime When) {
    // Floor division, so that a moment before 1970 falls on its own day.
    const std::int64_t days = When / MsPerDay - (When % MsPerDay < 0 ? 1 : 0);
    const std::int64_t inDay = When - days * MsPerDay;
    const TCivil date = CivilFromDays(days);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%03dZ",
                  static_cast<long long>(date.Year), date.Month, date.Day,
                  static_cast<int>(inDay / 3600000), static_cast<int>(inDay / 60000 % 60),
                  static_cast<int>(inDay / 1000 % 60), static_cast<int>(inDay % 1000));
    return text;
}

std::string GamesCsv(const THistory& History, std::span<const std::size_t> Games) {
    std::string text = "won_utc,width,level,moves,fewest,over,time_s,hints,unaided\r\n";
    text.reserve(text.size() + Games.size() * 64);
    for (const std::size_t index : Games) {
        const TWonGame& game = History.Games().at(index);
        const std::optional<int> over = game.Fewest ? game.Over() : std::nullopt;
        text += UtcText(game.When) + ',' + std::to_string(game.Width) + ',' +
                std::to_string(game.Level) + ',' + std::to_string(game.Moves) + ',' +
                Optional(game.Fewest) + ',' + Optional(over) + ',' + Seconds(game.Time) + ',' +
                std::to_string(game.Hints) + ',' + (game.Unaided ? '1' : '0') + "\r\n";
    }
    return text;
}
