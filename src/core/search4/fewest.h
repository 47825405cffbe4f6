// The fewest moves from 4x4 boards, found on threads of their own so that no slide waits for them:
// one for the board on show, whose search is dropped when a newer board is shown, and one for the
// game's start, kept until the next start. Figures once found are kept for the game: undo, redo,
// a replay and a solution's path come back to boards already known.
//
// A slide changes the distance by exactly one (the boards split into two colours, and every slide
// changes colour), so next to a known figure d one iteration at the bound d - 1 decides between
// d - 1 and d + 1, and a board between two known figures d - 1 and d + 1 is at d with no search.
//
// A game under review asks for every board of its path. Those figures are found on the same two
// threads, only while neither the board on show nor the start needs its thread: a path's search is
// broken as soon as either does, and taken up again afterwards.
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
#include <unordered_set>
#include <vector>

#include "board.h"
#include "pattern.h"
#include "search.h"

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
    // Start's figure is found whatever is shown meanwhile. Only 4x4 boards are searched; any other
    // wants nothing.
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
    // The boards of a game under review, its start first, each one slide from the one before:
    // their figures are wanted, after the board on show's and the start's. Each is found by one
    // bounded iteration beside a known neighbour, or told by two, so the path fills in from the
    // figures known on it (the start's, the board on show's, those already found), two boards at a
    // time; only where none is known and nothing is searched does one board get a full search.
    // Found is called for each figure. Replaces the path asked for before; an empty one, or
    // NewGame, drops it. Boards not 4 wide are left out.
    void Review(std::vector<TBoard> Path);

    struct TCounts {
        int Started = 0; // searches begun
        int Full = 0;    // searches from the tables' estimate up
        int Bounded = 0; // single iterations beside a known figure
        int Dropped = 0; // searches broken because their board was no longer wanted, or their
                         // thread was wanted for the board on show or the start
        int Path = 0;    // of those begun, for a path under review
        int Told = 0;    // a path's boards between two known figures: found with no search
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

    // The next of the path's boards to find, where Pending gives a thread nothing of its own.
    struct TPathStep {
        TBoard Board;
        std::optional<int> Beside; // a neighbour's figure, for one bounded iteration
        std::optional<int> Told;   // the figure itself, with no search
    };

    void Work(int Slot);
    bool Pending(int Slot) const;
    bool Taken(const TBoard& Board) const;
    std::optional<TPathStep> NextOnPath();
    bool Settle(const TBoard& Board, std::optional<int> Beside, const TSearchResult& Result);
    void Notify(bool Figure);
    void BreakUnneeded();
    void Want(int Slot, const std::optional<TBoard>& Board);
    void LearnLocked(TBoard Board, const std::vector<int>& Cells);
    std::optional<int> KnownLocked(const TBoard& Board) const;
    std::optional<int> BesideLocked(const TBoard& Board) const;

    const std::function<void()> Found;
    const TPatternTables* Tables;
    mutable std::mutex Lock; // guards all below but the slots' Break and Thread
    mutable std::condition_variable Changed;
    std::unordered_map<std::uint64_t, std::uint8_t> Figures; // by the board's cells, 4 bits each
    TSlot Slots[2];
    std::vector<TBoard> Reviewed; // the path under review
    std::unordered_set<std::uint64_t> ReviewedKeys;
    // Every board of the path before Front, and from Back on, is known: the scan skips them.
    std::size_t Front = 0;
    std::size_t Back = 0;
    TCounts Totals;
    bool Quit = false;
    std::atomic<bool> Ending{false};
};
