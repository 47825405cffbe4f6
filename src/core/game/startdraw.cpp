// The start drawer's thread: one draw at a time, the latest request's.
#include "startdraw.h"

#include <chrono>
#include <random>
#include <utility>

#include "distance.h"
#include "game.h"
#include "leveldraw.h"
#include "patternstore.h"
#include "widths.h"

// Draws starts on a worker thread, with room for one request and one result. Draw replaces both,
// sets Break to stop a draw under way and wakes the worker, which stores its start in Drawn and
// calls Ready; Take then empties it. The mutex is released while a board is being drawn, so
// callers do not wait for the draw.
TStartDrawer::TStartDrawer(std::function<void()> Ready)
    : Ready(std::move(Ready)), Worker(&TStartDrawer::Work, this) {}

TStartDrawer::~TStartDrawer() {
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Quit = true;
        Break = true;
    }
    Wanted.notify_all();
    Worker.join();
}

void TStartDrawer::Draw(int Width, int Level, std::uint32_t Seed, std::uint64_t Ticket) {
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Request = TRequest{Width, Level, Seed, Ticket};
        Drawn.reset();
        Break = true;
    }
    Wanted.notify_all();
}

void TStartDrawer::Cancel() {
    const std::lock_guard<std::mutex> hold(Lock);
    Request.reset();
    Drawn.reset();
    Break = true;
}

std::optional<TDrawnStart> TStartDrawer::Take() {
    const std::lock_guard<std::mutex> hold(Lock);
    return std::exchange(Drawn, std::nullopt);
}

void TStartDrawer::Work() {
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
        // The condition is tested before sleeping, so a request made during the last draw is not
        // missed.
        Wanted.wait(hold, [&] { return Quit || Request.has_value(); });
        if (Quit) {
            return;
        }
        const TRequest request = *Request;
        Request.reset();
        // Cleared under the same lock that takes the request: a Draw or Cancel after this sets it
        // again, and clearing it any later could wipe out their signal.
        Break = false;
        hold.unlock();

        std::mt19937 generator(request.Seed);
        std::optional<TDrawnStart> start;
        if (request.Width == 4) {
            // The tables come from the store's own thread; a break or the end stops the wait.
            while (!TPatternStore::WaitReady(std::chrono::milliseconds(20)) && !Break) {
            }
            if (!Break) {
                const std::optional<TLevelDraw> draw =
                    DrawFourInBand(Offer(4).Levels[static_cast<std::size_t>(request.Level)],
                                   TPatternStore::Get(), generator, &Break);
                if (draw) {
                    start = TDrawnStart{draw->Board, request.Level, draw->Cells, request.Ticket};
                }
            }
        } else {
            const TBoard board =
                NewBoard(request.Width, request.Level, TBoard::Goal(request.Width), generator);
            start = TDrawnStart{board, request.Level, {}, request.Ticket};
        }

        hold.lock();
        // NewBoard is given no break flag, so a cancelled draw of that kind runs to its end and is
        // dropped here.
        if (!start || Break || Request) {
            continue; // dropped, or a newer request waits
        }
        Drawn = std::move(start);
        // Ready may call Take, which locks this same mutex; holding it here would lock it twice on
        // one thread.
        hold.unlock();
        if (Ready) {
            Ready();
        }
        hold.lock();
    }
}
