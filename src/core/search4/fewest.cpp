// The fewest-moves finder: two search threads, one table of figures, and the rule that a slide
// changes the distance by one.
#include "fewest.h"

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
        if (slot.Busy && slot.Busy != Board) {
            slot.Break = true;
        }
    }
    Changed.notify_all();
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
    for (const int cell : Cells) {
        Board.SlideKnown(cell);
        Figures[Key(Board)] = static_cast<std::uint8_t>(--left);
    }
}

TFewestMoves::TCounts TFewestMoves::Counts() const {
    const std::lock_guard<std::mutex> hold(Lock);
    return Totals;
}

// Something to search for: a wanted board whose figure is not known. The board on show waits
// while the start's thread works on the same board.
bool TFewestMoves::Pending(int Slot) const {
    const TSlot& slot = Slots[Slot];
    if (!slot.Want || Figures.contains(Key(*slot.Want))) {
        return false;
    }
    return Slot == StartSlot || Slots[StartSlot].Want != slot.Want;
}

void TFewestMoves::Work(int Slot) {
    TSlot& slot = Slots[Slot];
    const TPatternTables* tables = Tables;
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
        Changed.wait(hold, [&] { return Quit || Pending(Slot); });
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
        const TBoard board = *slot.Want;
        std::optional<int> beside;
        for (const int cell : board.Slides()) {
            if (const std::optional<int> figure = KnownLocked(*board.AfterSlide(cell))) {
                beside = figure;
                break;
            }
        }
        slot.Busy = board;
        slot.Break = false;
        ++Totals.Started;
        hold.unlock();

        TSearchLimits limits;
        limits.Break = &slot.Break;
        limits.Within = beside ? *beside - 1 : 0;
        const std::vector<int> cells(board.Cells().begin(), board.Cells().end());
        const TSearchResult result = TSolver4(*tables).Solve(cells, limits);

        hold.lock();
        slot.Busy.reset();
        Totals.Nodes += result.Nodes;
        const bool found =
            result.Status == TSearchStatus::Solved || result.Status == TSearchStatus::Beyond;
        if (result.Status == TSearchStatus::Unsolvable || result.Status == TSearchStatus::Malformed) {
            // No game shows such a board; it is settled all the same, so nobody searches again.
            Figures[Key(board)] = NoFigure;
            continue;
        }
        if (!found) {
            ++Totals.Dropped;
            continue;
        }
        ++(beside ? Totals.Bounded : Totals.Full);
        if (result.Status == TSearchStatus::Solved) {
            LearnLocked(board, result.Cells);
        } else {
            Figures[Key(board)] = static_cast<std::uint8_t>(*beside + 1);
        }
        hold.unlock();
        // The notice before the wake-up, though a waiter that looks meanwhile sees the figure
        // first.
        if (Found) {
            Found();
        }
        Changed.notify_all();
        hold.lock();
    }
}
