// The words of a line of the game's text files and the numbers in them, read strictly: what the
// writer never writes is not read as a number.
#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

// The words of Line, split at spaces.
inline std::vector<std::string_view> Words(std::string_view Line) {
    std::vector<std::string_view> words;
    while (!Line.empty()) {
        const std::size_t start = Line.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        Line.remove_prefix(start);
        const std::size_t end = std::min(Line.find(' '), Line.size());
        words.push_back(Line.substr(0, end));
        Line.remove_prefix(end);
    }
    return words;
}

// A whole word of decimal digits within [Least, Most]; signs, spaces and overflow are not numbers.
template <typename T> std::optional<T> Number(std::string_view Word, T Least, T Most) {
    T value{};
    const char* end = Word.data() + Word.size();
    const auto [stop, error] = std::from_chars(Word.data(), end, value);
    if (Word.empty() || Word[0] == '-' || Word[0] == '+' || error != std::errc() || stop != end ||
        value < Least || value > Most) {
        return std::nullopt;
    }
    return value;
}

// The next line of Text, taken off it, without its line end ("\n" or "\r\n").
inline std::string_view TakeLine(std::string_view& Text) {
    const std::size_t end = std::min(Text.find('\n'), Text.size());
    std::string_view line = Text.substr(0, end);
    Text.remove_prefix(std::min(end + 1, Text.size()));
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}
