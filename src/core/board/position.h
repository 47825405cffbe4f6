// Positions as text: read from what a player or a script writes, checked, and written back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board.h"

// What keeps a text from being a position, as data: the command line words it in English, the
// window in its own language.
enum class TPositionFault : std::uint8_t {
    NotANumber, // Token is not a number: only the digits 0 to 9 make one, a sign does not
    Count,      // Count numbers, where a position has 9, 16 or 25
    OutOfRange, // Value is no cell's number on a board of Width: those are 0 to Most
    Twice,      // Value appears twice, on a board of Width; Missing is then the least one missing
};

struct TPositionError {
    // A bad token is kept to its first ShownCharacters characters: the text may be a file's
    // whole line.
    static constexpr int ShownCharacters = 20;

    TPositionFault Fault = TPositionFault::Count;
    std::string Token; // NotANumber: the token's first characters, as written
    bool Cut = false;  // NotANumber: the token goes on past them
    int Count = 0;     // Count: the numbers the text holds
    int Value = 0;     // OutOfRange, Twice
    int Width = 0;     // OutOfRange, Twice: 3, 4 or 5
    int Most = 0;      // OutOfRange, Twice: the largest number on the board, Width² - 1
    int Missing = 0;   // Twice
};

// The board that Text writes, or why it writes none.
struct TParsedPosition {
    std::optional<TBoard> Board; // none: Error says why
    TPositionError Error;
};

// Text holds a board's cells row by row, 9, 16 or 25 numbers with 0 for the empty cell, and
// spaces, commas or slashes between them; a UTF-8 byte-order mark before it is taken. The first
// fault found is the one given: a token that is no number anywhere, then the count, then, in the
// order of the cells, a number out of range or seen before.
TParsedPosition ParsePosition(std::string_view Text);

// The command line's words for Error: "\"x\" is not a number", "3 numbers; a position has 9, 16
// or 25", "9 is out of range on a 3x3 board (0 to 8)", "8 appears twice".
std::string PositionErrorText(const TPositionError& Error);
// Error's token as it may be shown anywhere: each control character, C1 control and byte that is
// not UTF-8 as \xHH, a backslash and a quote after a backslash, and "..." where it was cut.
std::string ShownToken(const TPositionError& Error);

// Why a board cannot be solved: the slides can reach only half of all boards, those of the goal's
// parity, and any swap of two tiles changes it.
struct TUnsolvable {
    int First;  // the tile on the first cell whose tile is not at home, the empty cell aside
    int Second; // the tile whose home that cell is
};
// None for a board that can be solved.
std::optional<TUnsolvable> WhyUnsolvable(const TBoard& Board);

// Board as ParsePosition reads it: the rows separated by " / ", as "1 2 3 / 4 5 6 / 7 8 0".
std::string PositionText(const TBoard& Board);
