// The games of the history as a spreadsheet reads them: comma-separated values, one line a game.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "history.h"

// The moment as ISO 8601 in UTC to the millisecond, "2026-01-04T13:35:33.250Z", for any moment
// the history holds (the years go beyond four digits where the moment does).
std::string UtcText(TWallTime When);

// The games of History at Games (indexes into THistory::Games()), in that order, after a header
// line; each line ends in CR LF, as RFC 4180 has it. The columns: the win's moment (UtcText), the
// width, the level, the moves, the start's fewest moves and the moves over them (both empty where
// the fewest were not known), the time in seconds to the millisecond, the slides of help, and 1
// for a game won unaided or 0.
std::string GamesCsv(const THistory& History, std::span<const std::size_t> Games);
