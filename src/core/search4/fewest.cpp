// The fewest-moves finder: two search threads, one table of figures, and the rule that a slide
// changes the distance by one.
#include "fewest.h"

#include <algorithm>

#include "patternstore.h"
#include "solver4.h"

namespace {

// Sixteen cells of four bits each: one word tells a 4x4 board from every other.
std::uint64_t Key(const TBoard& Board) {
    std::uint64_t key = 0;
    for (const std::uint8_t value : Board.Cells()) {
        key = key << 4 | value;
    }
    return key;
}

constexpr std::uint8_t NoFigure = 0xff; // a board that cannot reach the goal

} // namespace

TFewestMoves::TFewestMoves(std::function<void()> Found, const TPatternTables* Tables)
    : Found(std::move(Found)), Tables(Tables) {
    for (int slot = 0; slot < 2; ++slot) {
        Slots[slot].Thread = std::thread(&TFewestMoves::Work, this, slot);
    }
}

TFewestMoves::~TFewestMoves() {
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Quit = true;
    }
    Ending = true;
    for (TSlot& slot : Slots) {
        slot.Break = true;
    }
    Changed.notify_all();
    for (TSlot& slot : Slots) {
        slot.Thread.join();
    }
}

void TFewestMoves::NewGame(const TBoard& Start) {
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Figures.clear();
        Reviewed.clear();
        ReviewedKeys.clear();
        Front = Back = 0;
        BreakUnneeded();
    }
    Want(ShownSlot, std::nullopt);
    Want(StartSlot, Start.Width() == 4 ? std::optional(Start) : std::nullopt);
}

void TFewestMoves::Show(const std::optional<TBoard>& Board) {
    Want(ShownSlot, Board && Board->Width() == 4 ? Board : std::nullopt);
}

void TFewestMoves::Want(int Slot, const std::optional<TBoard>& Board) {
    {
        const std::lock_guard<std::mutex> hold(Lock);
        TSlot& slot = Slots[Slot];
        // The same board again (every 3x3 slide wants none): nothing to wake anyone for.
        if (slot.Want == Board) {
            return;
        }
        slot.Want = Board;
        BreakUnneeded();
    }
    Changed.notify_all();
}

void TFewestMoves::Review(std::vector<TBoard> Path) {
    std::erase_if(Path, [](const TBoard& Board) { return Board.Width() != 4; });
    {
        const std::lock_guard<std::mutex> hold(Lock);
        if (Path == Reviewed) {
            return;
        }
        Reviewed = std::move(Path);
        ReviewedKeys.clear();
        for (const TBoard& board : Reviewed) {
            ReviewedKeys.insert(Key(board));
        }
        Front = 0;
        Back = Reviewed.size();
        BreakUnneeded();
    }
    Changed.notify_all();
}

// A search is broken when its thread is wanted for its own slot's board, or when nobody wants its
// board any more.
void TFewestMoves::BreakUnneeded() {
    for (int index = 0; index < 2; ++index) {
        TSlot& slot = Slots[index];
        if (!slot.Busy) {
            continue;
        }
        const bool needed = Pending(index) && slot.Want != slot.Busy;
        const bool wanted = Slots[ShownSlot].Want == slot.Busy ||
                            Slots[StartSlot].Want == slot.Busy ||
                            ReviewedKeys.contains(Key(*slot.Busy));
        if (needed || !wanted) {
            slot.Break = true;
        }
    }
}

std::optional<int> TFewestMoves::Known(const TBoard& Board) const {
    const std::lock_guard<std::mutex> hold(Lock);
    return KnownLocked(Board);
}

std::optional<int> TFewestMoves::KnownLocked(const TBoard& Board) const {
    if (Board.Width() != 4) {
        return std::nullopt;
    }
    const auto found = Figures.find(Key(Board));
    if (found == Figures.end() || found->second == NoFigure) {
        return std::nullopt;
    }
    return found->second;
}

// The figure of a board one slide away, if one is known.
std::optional<int> TFewestMoves::BesideLocked(const TBoard& Board) const {
    for (const int cell : Board.Slides()) {
        if (const std::optional<int> figure = KnownLocked(*Board.AfterSlide(cell))) {
            return figure;
        }
    }
    return std::nullopt;
}

std::optional<int> TFewestMoves::WaitFor(const TBoard& Board,
                                         std::chrono::milliseconds Wait) const {
    std::unique_lock<std::mutex> hold(Lock);
    Changed.wait_for(hold, Wait, [&] { return Quit || KnownLocked(Board).has_value(); });
    return KnownLocked(Board);
}

void TFewestMoves::Learn(const TBoard& Start, const std::vector<int>& Cells) {
    if (Start.Width() != 4) {
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(Lock);
        LearnLocked(Start, Cells);
        // A search for a board the path has just told is no longer needed.
        for (TSlot& slot : Slots) {
            if (slot.Busy && KnownLocked(*slot.Busy)) {
                slot.Break = true;
            }
        }
    }
    Changed.notify_all();
}

void TFewestMoves::LearnLocked(TBoard Board, const std::vector<int>& Cells) {
    auto left = static_cast<int>(Cells.size());
    Figures[Key(Board)] = static_cast<std::uint8_t>(left);
    for (const TBoard& along : BoardsAfter(Board, Cells)) {
        Figures[Key(along)] = static_cast<std::uint8_t>(--left);
    }
}

TFewestMoves::TCounts TFewestMoves::Counts() const {
    const std::lock_guard<std::mutex> hold(Lock);
    return Totals;
}

// Something to search for: a wanted board whose figure is not known. A slot waits while the other
// thread works on the same board, and the board on show while the start's thread is to.
bool TFewestMoves::Pending(int Slot) const {
    const TSlot& slot = Slots[Slot];
    if (!slot.Want || Figures.contains(Key(*slot.Want)) || Slots[1 - Slot].Busy == slot.Want) {
        return false;
    }
    return Slot == StartSlot || Slots[StartSlot].Want != slot.Want;
}

// Under search, or about to be by the slot that wants it.
bool TFewestMoves::Taken(const TBoard& Board) const {
    for (int index = 0; index < 2; ++index) {
        const TSlot& slot = Slots[index];
        if (slot.Busy == Board || (slot.Want == Board && Pending(index))) {
            return true;
        }
    }
    return false;
}

// The first board of the path that a neighbour's figure decides; failing that, while no search
// runs that could give one, the first unknown board for a full search.
std::optional<TFewestMoves::TPathStep> TFewestMoves::NextOnPath() {
    while (Front < Back && Figures.contains(Key(Reviewed[Front]))) {
        ++Front;
    }
    while (Back > Front && Figures.contains(Key(Reviewed[Back - 1]))) {
        --Back;
    }
    std::optional<std::size_t> alone;
    for (std::size_t index = Front; index < Back; ++index) {
        const TBoard& board = Reviewed[index];
        if (Figures.contains(Key(board)) || Taken(board)) {
            continue;
        }
        if (board.IsGoal()) {
            return TPathStep{board, std::nullopt, 0};
        }
        std::optional<int> least;
        std::optional<int> most;
        for (const int cell : board.Slides()) {
            if (const std::optional<int> figure = KnownLocked(*board.AfterSlide(cell))) {
                least = std::min(least.value_or(*figure), *figure);
                most = std::max(most.value_or(*figure), *figure);
            }
        }
        if (least && *most == *least + 2) {
            return TPathStep{board, std::nullopt, *least + 1};
        }
        if (least) {
            return TPathStep{board, least, std::nullopt};
        }
        if (!alone) {
            alone = index;
        }
    }
    const bool searching =
        Slots[ShownSlot].Busy || Slots[StartSlot].Busy || Pending(ShownSlot) || Pending(StartSlot);
    if (alone && !searching) {
        return TPathStep{Reviewed[*alone], std::nullopt, std::nullopt};
    }
    return std::nullopt;
}

void TFewestMoves::Work(int Slot) {
    TSlot& slot = Slots[Slot];
    const TPatternTables* tables = Tables;
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
        std::optional<TPathStep> step;
        Changed.wait(hold, [&] {
            if (Quit || Pending(Slot)) {
                return true;
            }
            step = NextOnPath();
            return step.has_value();
        });
        if (Quit) {
            return;
        }
        if (!tables) {
            // Loading or building: wait for the tables, but not past the end.
            hold.unlock();
            while (!TPatternStore::Ready() && !Ending) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            hold.lock();
            if (Quit) {
                return;
            }
            tables = &TPatternStore::Get();
            continue;
        }
        const bool own = Pending(Slot);
        if (!own && step && step->Told) {
            Figures[Key(step->Board)] = static_cast<std::uint8_t>(*step->Told);
            ++Totals.Told;
            hold.unlock();
            Notify(true);
            hold.lock();
            continue;
        }
        const TBoard board = own ? *slot.Want : step->Board;
        const std::optional<int> beside = own ? BesideLocked(board) : step->Beside;
        slot.Busy = board;
        slot.Break = false;
        ++Totals.Started;
        Totals.Path += own ? 0 : 1;
        hold.unlock();

        TSearchLimits limits;
        limits.Break = &slot.Break;
        limits.Within = beside ? *beside - 1 : 0;
        const std::vector<int> cells(board.Cells().begin(), board.Cells().end());
        const TSearchResult result = TSolver4(*tables).Solve(cells, limits);

        hold.lock();
        slot.Busy.reset();
        Totals.Nodes += result.Nodes;
        const bool settled = Settle(board, beside, result);
        hold.unlock();
        // Another thread may have waited for this board, or for this search to end.
        Notify(settled);
        hold.lock();
    }
}

// Notes what a search found out; true when the board's figure became known.
bool TFewestMoves::Settle(const TBoard& Board, std::optional<int> Beside,
                          const TSearchResult& Result) {
    if (Result.Status == TSearchStatus::Unsolvable || Result.Status == TSearchStatus::Malformed) {
        // No game shows such a board; it is settled all the same, so nobody searches again.
        Figures[Key(Board)] = NoFigure;
        return false;
    }
    if (Result.Status != TSearchStatus::Solved && Result.Status != TSearchStatus::Beyond) {
        ++Totals.Dropped;
        return false;
    }
    ++(Beside ? Totals.Bounded : Totals.Full);
    if (Result.Status == TSearchStatus::Solved) {
        LearnLocked(Board, Result.Cells);
    } else {
        Figures[Key(Board)] = static_cast<std::uint8_t>(*Beside + 1);
    }
    return true;
}

// Called with no lock held. The notice before the wake-up, though a waiter that looks meanwhile
// sees the figure first.
void TFewestMoves::Notify(bool Figure) {
    if (Figure && Found) {
        Found();
    }
    Changed.notify_all();
}
