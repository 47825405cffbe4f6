// The unfinished games of every size as their file keeps them: a header line, then for each game
// a line of its figures, its start, the slides made and the slides that could be redone.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filebook.h"
#include "game.h"

struct TKeptGames {
    std::map<int, TKeptGame> ByWidth; // at most one a size

    std::string Serialise() const;
    // Reads what Serialise wrote. A game that is not sound (its slides do not follow from its
    // start, a figure is out of range, a line is missing) is left out and marks the text corrupt;
    // the other games are kept. A text that does not begin with this version's header is foreign:
    // nothing in it is read, and it is not ours to write.
    static TFileText<TKeptGames> Parse(std::string_view Text);
    bool operator==(const TKeptGames&) const = default;
};

// The kept games' file: read once, written whole with every change, the game saved last being
// what it keeps when two copies of the game run at once. A file that is not ours, or that could
// not be read, is never written: the games are then kept for this run only. Load and Save read
// and write the store (one thread at a time); Troubles may be asked on any thread.
class TKeptFile final {
public:
    explicit TKeptFile(std::unique_ptr<TSharedFile> Store);
    // The games the file holds; none from a file that is missing, damaged beyond them or not ours.
    TKeptGames Load();
    // Replaces the file's games with Games; false when it could not (the trouble says why).
    bool Save(const TKeptGames& Games);
    std::vector<TFileTrouble> Troubles() const;

    static constexpr std::size_t Largest = 16 * 1024 * 1024;

private:
    const std::unique_ptr<TSharedFile> Store;
    mutable std::mutex Lock; // guards the three below
    bool Writable = true;    // read sound, damaged or missing: ours to write
    std::optional<TFileTrouble> Read;
    bool SaveFailed = false;
};
