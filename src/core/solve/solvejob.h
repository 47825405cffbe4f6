// One solve of a board of any width on a thread of its own, behind one interface: the 3x3 engine
// as it was first built, with its progress call on the main thread after each expansion, or the
// larger boards' search, whose counters its owner reads when it likes. The one place that chooses
// a search by the board's width.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board.h"
#include "caption.h"
#include "search.h"

class TSolver;
class TBoardSolver;

enum class TSolveOutcome : std::uint8_t { Solved, Unsolvable, Broken, Failed };

class TSolveJob {
public:
    // Threads: how many a long 4x4 search may share its work among. Created, started and
    // destroyed on the main thread, the one that serves the thread class's calls.
    static std::unique_ptr<TSolveJob> For(const TBoard& Start, int Threads);
    virtual ~TSolveJob() = default;

    // The counters are the owner's to read (Counters), not written by the search itself.
    virtual bool Polled() const = 0;
    // Starts the search. Evaluated and Second, when given, are written after each expansion by
    // calls on the main thread (3x3: positions evaluated and still to go); a polled search
    // ignores them. Ended runs on the main thread once the search is over.
    virtual void Start(TCaption* Evaluated, TCaption* Second, std::function<void()> Ended) = 0;
    // Asks the search to stop; it then ends Broken, within milliseconds.
    virtual void Break() = 0;
    virtual bool Breaking() const = 0;
    virtual bool Finished() const = 0;
    // Breaks the search, discarding its answer, and waits for its thread, serving its calls
    // meanwhile; Ended may run during it.
    virtual void End() = 0;
    // A polled search's counters: positions evaluated and the bound on the moves.
    virtual const TSearchProgress* Counters() const = 0;
    // A polled search's positions evaluated in all, once it has ended.
    virtual std::uint64_t Evaluated() const { return 0; }

    // Read in Ended or once Finished.
    virtual TSolveOutcome Outcome() const = 0;
    // The boards the solution passes, as a playback shows them.
    virtual std::vector<TBoard> Steps() const = 0;
    // The cells that slide, from the start (as TBoard::AfterSlide takes them).
    virtual std::vector<int> Cells() const = 0;
    // The answer is known to have the fewest moves: the 3x3 and 4x4 ones always, a 5x5 one when
    // its length meets the tables' bound.
    virtual bool Proved() const = 0;

    // The searches behind the interface, for the program's tests; null if not this kind.
    virtual const TSolver* Engine() const { return nullptr; }
    virtual const TBoardSolver* Search() const { return nullptr; }
};
