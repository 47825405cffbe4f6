// The fewest moves from 4x4 boards, found on threads of their own so that no slide waits for them:
// one for the board on show, whose search is dropped when a newer board is shown, and one for the
// game's start, kept until the next start. Figures once found are kept for the game: undo, redo,
// a replay and a solution's path come back to boards already known.
//
// A slide changes the distance by exactly one (the boards split into two colours, and every slide
// changes colour), so next to a known figure d one iteration at the bound d - 1 decides between
// d - 1 and d + 1.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "board.h"
#include "pattern.h"

class TFewestMoves final {
public:
    // Found is called on a search thread, with no lock held, whenever a figure becomes known; it
    // may call Known. Tables null: the process's store, waited for (but not past the end).
    explicit TFewestMoves(std::function<void()> Found = {}, const TPatternTables* Tables = nullptr);
    // Ends the searches within milliseconds and waits for their threads.
    ~TFewestMoves();
    TFewestMoves(const TFewestMoves&) = delete;
    TFewestMoves& operator=(const TFewestMoves&) = delete;

    // A new game from Start: the figures of the last game are forgotten, nothing is on show, and
    // Start's figure is found whatever is shown meanwhile. Only 4x4 boards are searched; any other wants nothing.
    void NewGame(const TBoard& Start);
    // The board on show, or none: its figure is wanted now, and a search for another is dropped.
    void Show(const std::optional<TBoard>& Board);
    // The board's figure, if found.
    std::optional<int> Known(const TBoard& Board) const;
    // Waits up to Wait for the board's figure: the start's at the end of a game, say.
    std::optional<int> WaitFor(const TBoard& Board, std::chrono::milliseconds Wait) const;
    // Every board on a fewest-moves path from Start, at its distance (Cells as TBoard::AfterSlide
    // takes them): a solution found elsewhere.
    void Learn(const TBoard& Start, const std::vector<int>& Cells);

    struct TCounts {
        int Started = 0; // searches begun
        int Full = 0;    // searches from the tables' estimate up
        int Bounded = 0; // single iterations beside a known figure
        int Dropped = 0; // searches broken because their board was no longer wanted
        std::uint64_t Nodes = 0;
    };
    TCounts Counts() const;

private:
    static constexpr int ShownSlot = 0;
    static constexpr int StartSlot = 1;
    struct TSlot {
        std::optional<TBoard> Want;
        std::optional<TBoard> Busy; // the board under search, outside the lock
        std::atomic<bool> Break{false};
        std::thread Thread;
    };

    void Work(int Slot);
    bool Pending(int Slot) const;
    void Want(int Slot, const std::optional<TBoard>& Board);
    void LearnLocked(TBoard Board, const std::vector<int>& Cells);
    std::optional<int> KnownLocked(const TBoard& Board) const;

    const std::function<void()> Found;
    const TPatternTables* Tables;
    mutable std::mutex Lock; // guards all below but the slots' Break and Thread
    mutable std::condition_variable Changed;
    std::unordered_map<std::uint64_t, std::uint8_t> Figures; // by the board's cells, 4 bits each
    TSlot Slots[2];
    TCounts Totals;
    bool Quit = false;
    std::atomic<bool> Ending{false};
};
