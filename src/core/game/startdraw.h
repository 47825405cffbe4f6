// New games' starts that take longer than a frame to draw, drawn on a thread of their own: a 4x4
// level's, which solves its candidates, and a 3x3 level's before the distance table is built.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "board.h"

struct TDrawnStart {
    TBoard Board = TBoard::Goal(3);
    int Level = 0;
    // A fewest-moves solution from the start, where the draw found one (cells as
    // TBoard::AfterSlide takes them).
    std::vector<int> Solution;
    std::uint64_t Ticket = 0; // the request's
};

class TStartDrawer final {
public:
    // Ready runs on the drawer's thread once a start is drawn; it may call Take.
    explicit TStartDrawer(std::function<void()> Ready);
    // Breaks a draw under way and waits for the thread.
    ~TStartDrawer();
    TStartDrawer(const TStartDrawer&) = delete;
    TStartDrawer& operator=(const TStartDrawer&) = delete;

    // Draws a start of Level on a board of Width from Seed; a draw asked for before and not yet
    // taken is dropped. A 4x4 level waits for the process's pattern tables.
    void Draw(int Width, int Level, std::uint32_t Seed, std::uint64_t Ticket);
    // Drops the draw asked for, if any.
    void Cancel();
    // The start drawn last, once.
    std::optional<TDrawnStart> Take();

private:
    struct TRequest {
        int Width;
        int Level;
        std::uint32_t Seed;
        std::uint64_t Ticket;
    };
    void Work();

    const std::function<void()> Ready;
    std::mutex Lock; // guards the three below
    std::condition_variable Wanted;
    std::optional<TRequest> Request;
    std::optional<TDrawnStart> Drawn;
    bool Quit = false;
    std::atomic<bool> Break{false}; // set to drop the draw under way
    std::thread Worker;
};
