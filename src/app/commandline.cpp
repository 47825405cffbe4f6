// The command line: --help, --version and --solve answer before any window or display is needed.
#include "commandline.h"

#include <QGuiApplication>
#include <QString>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "patternfiles.h"
#include "settings.h"
#include "solve.h"

namespace {

// Starting from a std::string makes every + after it a string append, so HomePageAddress can be
// joined on at run time.
std::string HelpText() {
    return std::string("Usage: mosaro [--help | --version | --solve [POSITION]]\n"
                       "Play Mosaro, the sliding-number puzzle: slide the numbered tiles into\n"
                       "order, or let the game solve the board. Game > Size chooses a board of\n"
                       "3x3, 4x4 or 5x5; the game opens on the size chosen last.\n"
                       "\n"
                       "  --help     show this help and exit\n"
                       "  --version  show the version and exit\n"
                       "  --solve    solve the POSITION given after it, or each line of standard\n"
                       "             input, and exit\n"
                       "\n"
                       "A position is its cells row by row, 9, 16 or 25 numbers with 0 for the\n"
                       "empty cell. For each, --solve prints one line: the number of moves, then\n"
                       "the tiles to slide in order; \"unsolvable\" when the tiles cannot be put\n"
                       "in order; \"invalid\" for a line that is not a position, with the reason\n"
                       "on standard error (the exit status is then 1). 3x3 and 4x4 answers have\n"
                       "the fewest moves; 5x5 answers are good ones, found quickly, not the\n"
                       "fewest.\n"
                       "\n"
                       "The game opens a window on an X11 or Wayland display. Qt's own options,\n"
                       "such as -platform NAME, apply; any other argument is ignored.\n"
                       "\n"
                       "The windows speak English when English comes before Chinese in LANGUAGE\n"
                       "(or, without it, in LC_ALL, LC_MESSAGES or LANG), and Chinese otherwise,\n"
                       "also under the C locale: LANGUAGE=en mosaro starts the game in English.\n"
                       "\n"
                       "Home page: ") +
           HomePageAddress + "\n";
}

// MOSARO_VERSION has to be a string literal: it is joined to the literals around it while
// compiling, and QStringLiteral below needs one too.
std::string VersionText() {
    return "mosaro " MOSARO_VERSION "\n"
           "Copyright (C) 2026 The Mosaro developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// A text that did not reach its reader (a full disk, a closed pipe) is a failure, not a success.
int Print(const std::string& Text) {
    // The flush is part of the test because stdout is buffered: fputs can succeed on a full disk,
    // and the failure shows only when the bytes are written out. If fputs fails, fflush is not
    // called, so errno is still the first failure's.
    const bool Written = std::fputs(Text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (Written)
        return 0;
    std::fprintf(stderr, "mosaro: write error: %s\n", std::strerror(errno));
    return 1;
}

// The position on Line, or the reason it is none.
std::optional<TBoard> ParsePosition(const std::string& Line, std::string& Error) {
    // Error is written only on the paths that return nothing; a caller reads it only then.
    std::vector<int> cells;
    std::string text = Line;
    for (char& c : text) {
        // Commas and slashes count as blanks, so "1,2,3/4,5,6/7,8,0" gives the same nine words as
        // the spaced form.
        c = (c == ',' || c == '/') ? ' ' : c;
    }
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        int value = 0;
        const auto [end, status] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character that does not fit, so "12x" parses as 12 and
        // only the end check rejects it. A number too large for int fails by status. "-1" passes
        // here and is caught by the range check below.
        if (status != std::errc() || end != word.data() + word.size()) {
            Error = "\"" + word + "\" is not a number";
            return std::nullopt;
        }
        cells.push_back(value);
    }
    const int count = static_cast<int>(cells.size());
    // Width 0 marks a count that is no board, an empty text with its 0 numbers included.
    const int width = count == 9 ? 3 : count == 16 ? 4 : count == 25 ? 5 : 0;
    if (width == 0) {
        Error = std::to_string(count) + " numbers; a position has 9, 16 or 25";
        return std::nullopt;
    }
    // With count numbers, all from 0 to count - 1 and none repeated, each occurs exactly once, the
    // 0 of the empty cell too. FromCells checks the same but gives no reason, so the reasons are
    // found here.
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (const int value : cells) {
        // This must come before the lookup in seen, which value indexes. On 9 cells a 9 is
        // refused, since the tiles end at 8.
        if (value < 0 || value >= count) {
            Error = std::to_string(value) + " is out of range on a " + std::to_string(width) + "x" +
                    std::to_string(width) + " board (0 to " + std::to_string(count - 1) + ")";
            return std::nullopt;
        }
        if (seen[static_cast<std::size_t>(value)]) {
            Error = std::to_string(value) + " appears twice";
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(value)] = true;
    }
    return TBoard::FromCells(width, cells);
}

// Makes the output line for a valid position. For 1 2 3 4 5 6 7 0 8 the one slide is from cell 8,
// which holds tile 8, so the line is "1 8".
std::string Answer(const TBoard& Start) {
    if (Start.Width() > 3) {
        // Boards wider than 3 use the pattern tables, so these are prepared before the search.
        // Notes go to standard error, leaving standard output to the answers alone.
        TPatternStore::Prepare(PatternFiles(), [](const std::string& Note) {
            std::fprintf(stderr, "mosaro: %s\n", Note.c_str());
        });
    }
    TSolveOptions options;
    options.Threads = 2; // a long 4x4 search shares its iterations
    const TSearchResult result = SolveBoard(Start, options);
    if (result.Status == TSearchStatus::Unsolvable) {
        return "unsolvable";
    }
    std::string line = std::to_string(result.Cells.size());
    // The search answers in cells, the reader wants tiles. Which tile a cell holds changes with
    // each slide, so the translation needs the starting board as well.
    for (const int tile : TilesOf(Start, result.Cells)) {
        line += " " + std::to_string(tile);
    }
    return line;
}

// Each line a position, each answered on a line of its own, in order.
int Solve(const std::vector<std::string>& Lines, bool FromInput) {
    // Once set to 1 it stays so: an invalid line does not stop the later ones from being answered,
    // but the exit status still reports it.
    int status = 0;
    for (std::size_t number = 0; number < Lines.size(); ++number) {
        const std::string& line = Lines[number];
        // Blank lines of input, also those ending in a carriage return, give no output but still
        // count in the line numbers reported. An empty position given as an argument is not
        // skipped; it is answered as invalid.
        if (FromInput && line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::string error;
        const std::optional<TBoard> start = ParsePosition(line, error);
        std::string answer = "invalid";
        if (start) {
            answer = Answer(*start);
        } else if (FromInput) {
            std::fprintf(stderr, "mosaro: line %zu: %s\n", number + 1, error.c_str());
            status = 1;
        } else {
            std::fprintf(stderr, "mosaro: --solve: %s\n", error.c_str());
            status = 1;
        }
        // When the output cannot be written, the remaining positions are not searched, as their
        // answers could not be delivered either.
        if (Print(answer + "\n") != 0) {
            return 1;
        }
    }
    return status;
}

int SolveArguments(int argc, char** argv, int First) {
    if (First >= argc) {
        std::vector<std::string> lines;
        // All input is read before the first search, so no answer appears until the input ends.
        for (std::string line; std::getline(std::cin, line);) {
            lines.push_back(line);
        }
        return Solve(lines, true);
    }
    std::string position;
    // Everything after --solve belongs to the position, so it may be one quoted argument or many.
    // A later --help is therefore reported as not a number.
    for (int index = First; index < argc; ++index) {
        position += std::string(argv[index]) + " ";
    }
    return Solve({position}, false);
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    // Set before the application object exists, so the first window already carries them.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
    QCoreApplication::setApplicationVersion(QStringLiteral(MOSARO_VERSION));

    // The first of the three options decides: "--version --help" prints the version. Arguments
    // before it are passed over.
    for (int Index = 1; Index < argc; ++Index) {
        const std::string_view Argument = argv[Index];
        if (Argument == "--help")
            return Print(HelpText());
        if (Argument == "--version")
            return Print(VersionText());
        if (Argument == "--solve")
            return SolveArguments(argc, argv, Index + 1);
    }
    return std::nullopt;
}
