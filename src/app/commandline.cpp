// The command line: --help, --version and --solve answer before any window or display is needed,
// and --position is checked then.
#include "commandline.h"

#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "patternfiles.h"
#include "position.h"
#include "settings.h"
#include "solve.h"
#include "solver4.h"

namespace {

std::string HelpText() {
    return std::string("Usage: mosaro [--help | --version |\n"
                       "              [--time-limit SECONDS] --solve [POSITION] |\n"
                       "              --position POSITION]\n"
                       "Play Mosaro, the sliding-number puzzle: slide the numbered tiles into\n"
                       "order, or let the game solve the board. Game > Size chooses a board of\n"
                       "3x3, 4x4 or 5x5; the game opens on the size chosen last.\n"
                       "\n"
                       "  --help      show this help and exit\n"
                       "  --version   show the version and exit\n"
                       "  --solve     solve the POSITION given after it, or each line of\n"
                       "              standard input, and exit\n"
                       "  --position  open the game on POSITION, of any size, untimed and kept\n"
                       "              out of the records\n"
                       "  --time-limit SECONDS\n"
                       "              how long --solve may think about a 5x5 position (0.5 s\n"
                       "              unless given): its answer is the best found by then\n"
                       "\n"
                       "A position is its cells row by row, 9, 16 or 25 numbers with 0 for the\n"
                       "empty cell and spaces, commas or slashes between them, such as\n"
                       "\"1 2 3 / 4 5 6 / 7 8 0\"; --solve=POSITION and --position=POSITION\n"
                       "work too. --solve answers each position as it is read, with one line:\n"
                       "the number of moves, then the tiles to slide in order; \"unsolvable\"\n"
                       "when the tiles cannot be put in order; \"invalid\" for a line that is\n"
                       "not a position, a blank one too, with the reason on standard error (the\n"
                       "exit status is then 1). 3x3 and 4x4 answers have the fewest moves; 5x5\n"
                       "answers are good ones, found quickly, not the fewest. --position refuses\n"
                       "a position that is not one or cannot be solved: it says why on standard\n"
                       "error and exits 1 before any window opens.\n"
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

std::string Answer(const TBoard& Start, std::chrono::milliseconds Budget) {
    if (Start.Width() > 3) {
        TPatternStore::Prepare(PatternFiles(), [](const std::string& Note) {
            std::fprintf(stderr, "mosaro: %s\n", Note.c_str());
        });
    }
    TSolveOptions options;
    // A long 4x4 search shares its iterations among the machine's cores.
    options.Threads = SearchThreads();
    options.Budget = Budget;
    const TSearchResult result = SolveBoard(Start, options);
    if (result.Status == TSearchStatus::Unsolvable) {
        return "unsolvable";
    }
    std::string line = std::to_string(result.Cells.size());
    for (const int tile : TilesOf(Start, result.Cells)) {
        line += " " + std::to_string(tile);
    }
    return line;
}

// Prints the answer to a position read from text, or "invalid" with the reason on standard
// error after Where; false when the answer could not be written.
bool AnswerText(std::string_view Text, const std::string& Where, std::chrono::milliseconds Budget,
                int& Status) {
    const TParsedPosition parsed = ParsePosition(Text);
    if (!parsed.Board) {
        const std::string line = "mosaro: " + Where + PositionErrorText(parsed.Error) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        Status = 1;
    }
    return Print((parsed.Board ? Answer(*parsed.Board, Budget) : "invalid") + "\n") == 0;
}

// Each line a position, answered as it is read, so that a script can write one and wait for its
// answer; every line has its answer, a blank one too, so that the two can be paired.
int SolveInput(std::chrono::milliseconds Budget) {
    int status = 0;
    std::string line;
    for (std::size_t number = 1; std::getline(std::cin, line); ++number) {
        if (!AnswerText(line, "line " + std::to_string(number) + ": ", Budget, status)) {
            return 1;
        }
    }
    return status;
}

// The option's value: empty for Option alone, the rest for Option=VALUE; none for another argument.
std::optional<std::string> ValueOf(std::string_view Argument, std::string_view Option) {
    if (Argument == Option) {
        return std::string();
    }
    if (Argument.starts_with(Option) && Argument.size() > Option.size() &&
        Argument[Option.size()] == '=') {
        return std::string(Argument.substr(Option.size() + 1));
    }
    return std::nullopt;
}

// The arguments from First on, as one text.
std::string Joined(int argc, char** argv, int First) {
    std::string text;
    for (int index = First; index < argc; ++index) {
        text += std::string(argv[index]) + " ";
    }
    return text;
}

// --time-limit's seconds, more than none and at most an hour, as milliseconds; none for a text that
// is no such number.
std::optional<std::chrono::milliseconds> Seconds(const std::string& Text) {
    double seconds = 0;
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, seconds);
    if (Text.empty() || error != std::errc() || stop != end || !(seconds > 0) || seconds > 3600) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000)));
}

// The position is Given (the value of --position=VALUE) and the arguments after it up to the next
// option, so that Qt's options may follow.
TCommandLine OpenPosition(std::string Given, int argc, char** argv, int First) {
    for (int index = First; index < argc && argv[index][0] != '-'; ++index) {
        Given += std::string(" ") + argv[index];
    }
    const TParsedPosition parsed = ParsePosition(Given);
    std::string reason;
    if (!parsed.Board) {
        reason = PositionErrorText(parsed.Error);
    } else if (const std::optional<TUnsolvable> why = WhyUnsolvable(*parsed.Board)) {
        reason = "unsolvable: tiles " + std::to_string(std::min(why->First, why->Second)) +
                 " and " + std::to_string(std::max(why->First, why->Second)) +
                 " would have to swap";
    } else {
        return {std::nullopt, parsed.Board};
    }
    const std::string line = "mosaro: --position: " + reason + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return {1, std::nullopt};
}

} // namespace

TCommandLine HandleCommandLine(int argc, char** argv) {
    // Set before the application object exists, so the first window already carries them.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
    QCoreApplication::setApplicationVersion(QStringLiteral(MOSARO_VERSION));

    std::chrono::milliseconds Budget{500};
    for (int Index = 1; Index < argc; ++Index) {
        const std::string_view Argument = argv[Index];
        // How long --solve may think about a 5x5 position: it comes before --solve, whose
        // position takes the arguments after it.
        if (std::optional<std::string> Limit = ValueOf(Argument, "--time-limit")) {
            if (Argument == "--time-limit" && Index + 1 < argc) {
                Limit = argv[++Index];
            }
            const std::optional<std::chrono::milliseconds> Given = Seconds(*Limit);
            if (!Given) {
                TPositionError shown;
                shown.Fault = TPositionFault::NotANumber;
                shown.Token = Limit->substr(0, TPositionError::ShownCharacters);
                shown.Cut = Limit->size() > shown.Token.size();
                const std::string line = "mosaro: --time-limit: \"" + ShownToken(shown) +
                                         "\" is not a number of seconds from 0 to 3600\n";
                std::fwrite(line.data(), 1, line.size(), stderr);
                return {1, std::nullopt};
            }
            Budget = *Given;
            continue;
        }
        if (Argument == "--help")
            return {Print(HelpText()), std::nullopt};
        if (Argument == "--version")
            return {Print(VersionText()), std::nullopt};
        if (Argument == "--solve" && Index + 1 == argc)
            return {SolveInput(Budget), std::nullopt};
        if (const std::optional<std::string> Given = ValueOf(Argument, "--solve")) {
            int Status = 0;
            const bool Written = AnswerText(*Given + " " + Joined(argc, argv, Index + 1),
                                            "--solve: ", Budget, Status);
            return {Written ? Status : 1, std::nullopt};
        }
        if (const std::optional<std::string> Given = ValueOf(Argument, "--position"))
            return OpenPosition(*Given, argc, argv, Index + 1);
    }
    return {};
}
