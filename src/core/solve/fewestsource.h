// The fewest moves from the boards of a game, for every width that offers them: the 3x3 board's
// from the distance table, built on a thread of its own; the 4x4 board's from the finder's
// searches; none on 5x5. Nobody waits for a figure: it is known, or it comes.
#pragma once

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "board.h"
#include "fewest.h"

// Where a game's figures come from: the source below, or a test's.
class TFigureSource {
public:
    virtual ~TFigureSource() = default;
    // The 3x3 table, built on a thread of its own if it is not yet; once.
    virtual void BuildTable() = 0;
    // A new game from Start: its figure is wanted whatever is shown meanwhile.
    virtual void NewGame(const TBoard& Start) = 0;
    // The board on show, or none: its figure is wanted now.
    virtual void Show(const std::optional<TBoard>& Board) = 0;
    // The board's figure, if it is known now.
    virtual std::optional<int> Known(const TBoard& Board) const = 0;
    // Every board on a fewest-moves path from Start, at its distance: a solution found elsewhere.
    virtual void Learn(const TBoard& Start, const std::vector<int>& Cells) = 0;
    // Every board of a game's path is wanted, for its review; an empty path wants none.
    virtual void Review(std::vector<TBoard> Path) = 0;
};

class TFewestSource final : public TFigureSource {
public:
    // Found runs on a thread of the source's whenever a figure becomes known, with no lock held;
    // it may call Known. Tables null: the process's store, waited for off the caller's thread.
    explicit TFewestSource(std::function<void()> Found, const TPatternTables* Tables = nullptr);
    // Stops the searches and waits for the source's threads (the table's build takes tens of
    // milliseconds at most).
    ~TFewestSource() override;
    TFewestSource(const TFewestSource&) = delete;
    TFewestSource& operator=(const TFewestSource&) = delete;

    void BuildTable() override;
    void NewGame(const TBoard& Start) override;
    void Show(const std::optional<TBoard>& Board) override;
    std::optional<int> Known(const TBoard& Board) const override;
    void Learn(const TBoard& Start, const std::vector<int>& Cells) override;
    void Review(std::vector<TBoard> Path) override;

    TFewestMoves& Finder() { return Four; }

private:
    const std::function<void()> Found;
    TFewestMoves Four;
    std::jthread TableBuilder; // started by the first BuildTable, on the caller's thread
};
