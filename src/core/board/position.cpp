// Reading positions from text, the words for what is wrong with one, and writing boards back.
#include "position.h"

#include <array>
#include <cstddef>
#include <limits>

namespace {

// Only a mark at the very start of a text is dropped; anywhere else its bytes belong to a token,
// which is then refused as no number.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Carriage return counts, so a line that ends in CR LF still parses. A minus sign or a point does
// not, so "-1" stays one token and fails as a number.
bool IsSeparator(char C) {
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r' || C == ',' ||
           C == '/';
}

// The length of the UTF-8 sequence that starts at At, or 0 where the byte there starts none (a
// stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t SequenceAt(std::string_view Text, std::size_t At) {
    // Plain char may be signed: without the cast, bytes from 0x80 up could turn negative and miss
    // every range below.
    const auto byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char lead = byte(At);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte's range depends on the lead: ED A0 80 would be a surrogate, and A0
        // is above the 0x9F allowed after ED, so the result is 0.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so the second byte is read only when the text holds it.
    if (At + length > Text.size() || byte(At + 1) < low || byte(At + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(At + i) < 0x80 || byte(At + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// A character is a UTF-8 sequence, or one byte that starts none.
std::size_t CharacterAt(std::string_view Text, std::size_t At) {
    // Never 0, so a loop that advances by it always ends.
    const std::size_t length = SequenceAt(Text, At);
    return length == 0 ? 1 : length;
}

void AppendByte(std::string& To, unsigned char Byte) {
    constexpr char Digits[] = "0123456789abcdef";
    To += "\\x";
    To += Digits[Byte >> 4];
    To += Digits[Byte & 15];
}

// The token's value, when it is digits only and fits.
std::optional<int> NumberOf(std::string_view Token) {
    int value = 0;
    for (const char c : Token) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const int digit = c - '0';
        // Tested before multiplying, since signed overflow is undefined. With a 32-bit int and
        // value 214748364, digit 7 passes (the limit is 214748364) and digit 8 is refused (the
        // limit drops to 214748363).
        if (value > (std::numeric_limits<int>::max() - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

TPositionError NotANumber(std::string_view Token) {
    TPositionError error;
    error.Fault = TPositionFault::NotANumber;
    std::size_t end = 0;
    // Counts characters, not bytes, so the cut never falls inside a UTF-8 sequence.
    for (int shown = 0; shown < TPositionError::ShownCharacters && end < Token.size(); ++shown) {
        end += CharacterAt(Token, end);
    }
    error.Token = std::string(Token.substr(0, end));
    error.Cut = end < Token.size();
    return error;
}

} // namespace

// Faults are found in a fixed order: a token that is no number ends the reading at once, then the
// count is judged, and only then the values. So "1 2 x" is reported for x, not for having too few
// numbers.
TParsedPosition ParsePosition(std::string_view Text) {
    if (Text.starts_with(ByteOrderMark)) {
        Text.remove_prefix(ByteOrderMark.size());
    }
    // Past the largest board only the count matters: a long line costs no memory.
    std::array<int, TBoard::MaxCells> values{};
    int count = 0;
    for (std::size_t at = 0; at < Text.size();) {
        if (IsSeparator(Text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < Text.size() && !IsSeparator(Text[end])) {
            ++end;
        }
        const std::string_view token = Text.substr(at, end - at);
        const std::optional<int> value = NumberOf(token);
        if (!value) {
            return {std::nullopt, NotANumber(token)};
        }
        if (count < TBoard::MaxCells) {
            values[static_cast<std::size_t>(count)] = *value;
        }
        ++count;
        at = end;
    }

    TPositionError error;
    error.Count = count;
    const int width = count == 9 ? 3 : count == 16 ? 4 : count == 25 ? 5 : 0;
    if (width == 0) {
        return {std::nullopt, error};
    }
    error.Width = width;
    error.Most = count - 1;
    std::array<bool, TBoard::MaxCells> seen{};
    const std::span<const int> cells(values.data(), static_cast<std::size_t>(count));
    for (const int value : cells) {
        // Recorded before the checks, so either message below can name the value.
        error.Value = value;
        // Must come before the lookup in seen, which a larger value would index out of bounds;
        // NumberOf yields no negatives.
        if (value >= count) {
            error.Fault = TPositionFault::OutOfRange;
            return {std::nullopt, error};
        }
        if (seen[static_cast<std::size_t>(value)]) {
            error.Fault = TPositionFault::Twice;
            // The scan stopped at the repeat, so later cells are still unmarked; they are also
            // unchecked, hence the range test.
            for (const int other : cells) {
                if (other < count) {
                    seen[static_cast<std::size_t>(other)] = true;
                }
            }
            // Ends within the board: with one value repeated, count cells cannot cover all of 0 to
            // count - 1. For 1 2 3 4 5 6 7 7 0 it stops at 8.
            while (seen[static_cast<std::size_t>(error.Missing)]) {
                ++error.Missing;
            }
            return {std::nullopt, error};
        }
        seen[static_cast<std::size_t>(value)] = true;
    }
    // Here the values are in range and distinct, which is what FromCells requires, so the board is
    // present.
    return {TBoard::FromCells(width, cells), {}};
}

// Control characters and bytes that are not UTF-8 come out as \x and two hex digits, so an escape
// byte shows as \x1b; other characters are copied whole.
std::string ShownToken(const TPositionError& Error) {
    const std::string_view token = Error.Token;
    std::string shown;
    for (std::size_t at = 0; at < token.size();) {
        const std::size_t length = SequenceAt(token, at);
        const auto lead = static_cast<unsigned char>(token[at]);
        // U+0080 to U+009F, the second block of control characters, are encoded as C2 80 to C2 9F.
        // Testing the length first keeps the read of the next byte inside the token.
        const bool c1 =
            length == 2 && lead == 0xC2 && static_cast<unsigned char>(token[at + 1]) < 0xA0;
        if (length == 0 || lead < 0x20 || lead == 0x7F || c1) {
            for (std::size_t i = 0; i < (length == 0 ? 1 : length); ++i) {
                AppendByte(shown, static_cast<unsigned char>(token[at + i]));
            }
        } else {
            // The messages put the token in double quotes, so a quote inside it is escaped; a
            // backslash is too, to tell a typed \x1b from an escaped byte.
            if (lead == '\\' || lead == '"') {
                shown += '\\';
            }
            shown += token.substr(at, length);
        }
        at += length == 0 ? 1 : length;
    }
    return Error.Cut ? shown + "..." : shown;
}

std::string PositionErrorText(const TPositionError& Error) {
    switch (Error.Fault) {
    case TPositionFault::NotANumber:
        return "\"" + ShownToken(Error) + "\" is not a number";
    case TPositionFault::Count:
        return std::to_string(Error.Count) + " numbers; a position has 9, 16 or 25";
    case TPositionFault::OutOfRange:
        return std::to_string(Error.Value) + " is out of range on a " +
               std::to_string(Error.Width) + "x" + std::to_string(Error.Width) + " board (0 to " +
               std::to_string(Error.Most) + ")";
    case TPositionFault::Twice:
        return std::to_string(Error.Value) + " appears twice";
    }
    return {};
}

std::optional<TUnsolvable> WhyUnsolvable(const TBoard& Board) {
    // OpenPosition opens the game when the result is empty, so a solvable board must give none.
    if (Board.Solvable()) {
        return std::nullopt;
    }
    // Off the goal some tile is not at home; then the tile whose home it sits on is elsewhere.
    for (int cell = 0; cell < Board.Size(); ++cell) {
        const int tile = Board.At(cell);
        if (tile != 0 && tile != cell + 1) {
            return TUnsolvable{tile, cell + 1};
        }
    }
    return std::nullopt;
}

// ParsePosition reads this text back to the same board, as spaces and slashes both separate; the
// 3x3 goal gives "1 2 3 / 4 5 6 / 7 8 0".
std::string PositionText(const TBoard& Board) {
    std::string text;
    for (int cell = 0; cell < Board.Size(); ++cell) {
        if (cell > 0) {
            text += cell % Board.Width() == 0 ? " / " : " ";
        }
        text += std::to_string(Board.At(cell));
    }
    return text;
}
