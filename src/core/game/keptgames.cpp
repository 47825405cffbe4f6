// The kept games' text. A slide is written as the cell its tile left and who made it (p, h or s:
// the player, a hint, Solve's playback); where it went is the empty cell it finds, so that a text
// can never hold a slide that could not be made.
#include "keptgames.h"

#include <limits>
#include <optional>
#include <vector>

#include "fields.h"

namespace {

constexpr std::string_view Header = "mosaro-games 1";
// A game longer than this is no game a player made: its line is not read.
constexpr std::size_t MostSlides = 1000000;

char Maker(TSlideBy By) {
    return By == TSlideBy::Player ? 'p' : By == TSlideBy::Hint ? 'h' : 's';
}

std::optional<TSlideBy> MakerOf(char Letter) {
    switch (Letter) {
    case 'p':
        return TSlideBy::Player;
    case 'h':
        return TSlideBy::Hint;
    case 's':
        return TSlideBy::Playback;
    default:
        return std::nullopt;
    }
}

std::string Slides(std::string_view Name, const std::vector<TSlide>& Slides) {
    std::string line(Name);
    for (const TSlide& slide : Slides) {
        line += ' ' + std::to_string(slide.From) + Maker(slide.By);
    }
    return line + '\n';
}

// The words after Name on Line, if it is that line.
std::optional<std::vector<std::string_view>> Named(std::string_view Line, std::string_view Name) {
    std::vector<std::string_view> words = Words(Line);
    if (words.empty() || words.front() != Name) {
        return std::nullopt;
    }
    words.erase(words.begin());
    return words;
}

// The slides of Words from Board, each to the empty cell it finds there; Board ends where they
// do. None when one could not be made.
std::optional<std::vector<TSlide>> SlidesFrom(const std::vector<std::string_view>& Words,
                                              TBoard& Board) {
    if (Words.size() > MostSlides) {
        return std::nullopt;
    }
    std::vector<TSlide> slides;
    slides.reserve(Words.size());
    for (const std::string_view word : Words) {
        const std::optional<TSlideBy> by = word.empty() ? std::nullopt : MakerOf(word.back());
        const std::optional<int> from =
            by ? Number<int>(word.substr(0, word.size() - 1), 0, Board.Size() - 1) : std::nullopt;
        if (!from || !Adjacent(Board.Width(), *from, Board.Blank())) {
            return std::nullopt;
        }
        slides.push_back(
            TSlide{static_cast<std::int8_t>(*from), static_cast<std::int8_t>(Board.Blank()), *by});
        Board.SlideKnown(*from);
    }
    return slides;
}

// One game from its four lines.
std::optional<TKeptGame> Game(std::string_view First, std::string_view Start, std::string_view Done,
                              std::string_view Undone) {
    const auto figures = Named(First, "game");
    const auto start = Named(Start, "start");
    const auto done = Named(Done, "done");
    const auto undone = Named(Undone, "undone");
    if (!figures || figures->size() != 9 || !start || !done || !undone) {
        return std::nullopt;
    }
    const std::vector<std::string_view>& f = *figures;
    const auto width = Number<int>(f[0], TBoard::MinWidth, TBoard::MaxWidth);
    const auto level = Number<int>(f[1], 0, MaxLevels - 1);
    const auto flags = Number<int>(f[2], 0, 7); // chosen, undid, the fewest shown
    const auto hints = Number<int>(f[3], 0, std::numeric_limits<int>::max());
    const auto started = Number<int>(f[4], 0, 1);
    const auto elapsed = Number<TMilliseconds>(f[5], 0, std::numeric_limits<TMilliseconds>::max());
    const auto optimum = f[6] == "-" ? std::optional<int>(-1) : Number<int>(f[6], 0, 255);
    if (!width || !level || !flags || !hints || !started || !elapsed || !optimum || f[7] != "-" ||
        f[8] != "-" || static_cast<int>(start->size()) != *width * *width) {
        return std::nullopt;
    }
    std::vector<int> cells;
    for (const std::string_view word : *start) {
        const auto cell = Number<int>(word, 0, *width * *width - 1);
        if (!cell) {
            return std::nullopt;
        }
        cells.push_back(*cell);
    }
    const std::optional<TBoard> first = TBoard::FromCells(*width, cells);
    if (!first) {
        return std::nullopt;
    }
    TBoard board = *first;
    auto slides = SlidesFrom(*done, board);
    // What could be redone is written in the order it would be redone.
    auto redos = slides ? SlidesFrom(*undone, board) : std::nullopt;
    if (!slides || !redos) {
        return std::nullopt;
    }
    TKeptGame game;
    game.Start = *first;
    game.Level = *level;
    game.Chosen = (*flags & 1) != 0;
    game.Undid = (*flags & 2) != 0;
    game.FewestSeen = (*flags & 4) != 0;
    game.Hints = *hints;
    game.ClockStarted = *started == 1;
    game.Elapsed = *elapsed;
    game.Optimum = *optimum < 0 ? std::nullopt : std::optional(*optimum);
    game.Done = std::move(*slides);
    game.Undone.assign(redos->rbegin(), redos->rend());
    // As TGame would take it up: anything it refuses is not a sound game.
    TGame check(TBoard::Goal(*width));
    if (!check.Resume(game, 0)) {
        return std::nullopt;
    }
    return game;
}

} // namespace

std::string TKeptGames::Serialise() const {
    std::string text(Header);
    text += '\n';
    for (const auto& [width, game] : ByWidth) {
        const int flags = (game.Chosen ? 1 : 0) | (game.Undid ? 2 : 0) | (game.FewestSeen ? 4 : 0);
        text += "game " + std::to_string(width) + ' ' + std::to_string(game.Level) + ' ' +
                std::to_string(flags) + ' ' + std::to_string(game.Hints) + ' ' +
                (game.ClockStarted ? "1 " : "0 ") + std::to_string(game.Elapsed) + ' ' +
                (game.Optimum ? std::to_string(*game.Optimum) : std::string("-")) + " - -\n";
        text += "start";
        for (const std::uint8_t cell : game.Start.Cells()) {
            text += ' ' + std::to_string(cell);
        }
        text += '\n';
        text += Slides("done", game.Done);
        // In the order they would be redone: from the board, the next first.
        text += Slides("undone", std::vector<TSlide>(game.Undone.rbegin(), game.Undone.rend()));
    }
    return text;
}

TFileText<TKeptGames> TKeptGames::Parse(std::string_view Text) {
    TFileText<TKeptGames> parsed;
    if (Text.empty()) {
        return parsed;
    }
    if (TakeLine(Text) != Header) {
        // Not our file, or one from a later version: nothing in it can be trusted.
        parsed.Corrupt = true;
        parsed.Foreign = true;
        return parsed;
    }
    // Each game's lines run from its "game" line to the next one, so that a damaged game never
    // takes a sound one's lines with it.
    std::vector<std::vector<std::string_view>> blocks;
    while (!Text.empty()) {
        const std::string_view line = TakeLine(Text);
        if (line.empty()) {
            continue;
        }
        if (line.starts_with("game ") || blocks.empty()) {
            blocks.emplace_back();
        }
        blocks.back().push_back(line);
    }
    for (const std::vector<std::string_view>& block : blocks) {
        const std::optional<TKeptGame> game =
            block.size() == 4 ? Game(block[0], block[1], block[2], block[3]) : std::nullopt;
        if (!game || parsed.Content.ByWidth.contains(game->Start.Width())) {
            parsed.Corrupt = true;
            continue;
        }
        parsed.Content.ByWidth.emplace(game->Start.Width(), *game);
    }
    return parsed;
}

TKeptFile::TKeptFile(std::unique_ptr<TSharedFile> Store) : Store(std::move(Store)) {}

TKeptGames TKeptFile::Load() {
    std::string text;
    const TSharedFile::TRead read = Store->Read(text, Largest);
    const std::lock_guard<std::mutex> hold(Lock);
    if (read == TSharedFile::TRead::Missing) {
        return {};
    }
    if (read == TSharedFile::TRead::Unreadable) {
        Writable = false;
        Read = TFileTrouble::Unreadable;
        return {};
    }
    TFileText<TKeptGames> parsed = TKeptGames::Parse(text);
    if (parsed.Foreign) {
        Writable = false;
        Read = TFileTrouble::Foreign;
        return {};
    }
    if (parsed.Corrupt) {
        Read = TFileTrouble::Corrupt;
    }
    return std::move(parsed.Content);
}

bool TKeptFile::Save(const TKeptGames& Games) {
    {
        const std::lock_guard<std::mutex> hold(Lock);
        if (!Writable) {
            return false;
        }
    }
    if (!Store->Lock()) {
        const std::lock_guard<std::mutex> hold(Lock);
        SaveFailed = true;
        return false;
    }
    // Another program, or a later version of this one, may have taken the file over since it was
    // read: then it is theirs.
    std::string text;
    const TSharedFile::TRead read = Store->Read(text, Largest);
    const bool theirs = read == TSharedFile::TRead::Unreadable ||
                        (read == TSharedFile::TRead::Read && TKeptGames::Parse(text).Foreign);
    const bool written = !theirs && Store->Write(Games.Serialise());
    Store->Unlock();
    const std::lock_guard<std::mutex> hold(Lock);
    if (theirs) {
        Writable = false;
        Read = read == TSharedFile::TRead::Unreadable ? TFileTrouble::Unreadable
                                                      : TFileTrouble::Foreign;
        return false;
    }
    SaveFailed = !written;
    if (written && Read == TFileTrouble::Corrupt) {
        // The damaged file has been replaced by a good one.
        Read.reset();
    }
    return written;
}

std::vector<TFileTrouble> TKeptFile::Troubles() const {
    const std::lock_guard<std::mutex> hold(Lock);
    std::vector<TFileTrouble> troubles;
    if (Read) {
        troubles.push_back(*Read);
    }
    if (SaveFailed) {
        troubles.push_back(TFileTrouble::CannotSave);
    }
    return troubles;
}
