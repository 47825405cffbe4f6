// The breadth-first search behind the pattern tables of both boards, for the two files that build
// them.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace PatternSearch {

// Work on a thread of its own, for tables built side by side: Join waits for it and throws what it
// threw (a table whose entry does not fit), and an exception on the caller's side still joins it.
class TBeside {
public:
    template <typename TWork>
    explicit TBeside(TWork Work)
        : Thread([this, Work] {
              try {
                  Work();
              } catch (...) {
                  Error = std::current_exception();
              }
          }) {}
    TBeside(const TBeside&) = delete;
    TBeside& operator=(const TBeside&) = delete;
    ~TBeside() {
        if (Thread.joinable()) {
            Thread.join();
        }
    }
    void Join() {
        Thread.join();
        if (Error) {
            std::rethrow_exception(Error);
        }
    }

private:
    std::exception_ptr Error; // before Thread: set up before the work starts
    std::thread Thread;
};

class TBits {
public:
    explicit TBits(std::size_t Count) : Words((Count + 63) / 64) {}
    bool Test(std::uint64_t I) const { return (Words[I >> 6] >> (I & 63)) & 1; }
    void Set(std::uint64_t I) { Words[I >> 6] |= std::uint64_t{1} << (I & 63); }

private:
    std::vector<std::uint64_t> Words;
};

// The fewest moves of Tiles (on a board Width wide) that bring them home, for every placement: the
// cell of the i-th tile times (Width * Width)^i, summed. The 0-1 breadth-first search: moves of the
// empty cell among other tiles cost nothing, so each popped state first floods the empty cell's
// region; moves of the group's tiles out of that region cost one and go to the next layer. A
// state is the placement plus the empty cell times (Width * Width)^k. None if Break was set.
template <int Width>
std::optional<std::vector<std::uint8_t>> Distances(std::span<const int> Tiles,
                                                   const std::atomic<bool>* Break) {
    constexpr int CellCount = Width * Width;
    constexpr std::uint8_t Unreached = 0xff;
    const int k = static_cast<int>(Tiles.size());
    std::vector<std::uint32_t> power(static_cast<std::size_t>(k) + 1, 1);
    for (int i = 1; i <= k; ++i) {
        power[static_cast<std::size_t>(i)] = power[static_cast<std::size_t>(i) - 1] * CellCount;
    }
    const std::uint32_t placements = power[static_cast<std::size_t>(k)];
    std::vector<std::uint8_t> moves(placements, Unreached);
    TBits closed(std::size_t{placements} * CellCount);
    TBits queued(std::size_t{placements} * CellCount);
    std::vector<std::uint32_t> current, next;

    std::uint32_t goal = 0;
    std::uint32_t goalCells = 0;
    for (int i = 0; i < k; ++i) {
        const int home = Tiles[static_cast<std::size_t>(i)] - 1;
        goal += static_cast<std::uint32_t>(home) * power[static_cast<std::size_t>(i)];
        goalCells |= 1u << home;
    }
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!(goalCells >> cell & 1)) {
            current.push_back(goal + static_cast<std::uint32_t>(cell) * placements);
            queued.Set(current.back());
        }
    }
    std::uint64_t popped = 0;
    for (int depth = 0; !current.empty(); ++depth) {
        if (Break && Break->load(std::memory_order_relaxed)) {
            return std::nullopt;
        }
        for (const std::uint32_t state : current) {
            if ((++popped & 0xfffff) == 0 && Break && Break->load(std::memory_order_relaxed)) {
                return std::nullopt;
            }
            if (closed.Test(state)) {
                continue;
            }
            const std::uint32_t placement = state % placements;
            std::array<std::int8_t, CellCount> slotAt;
            slotAt.fill(-1);
            std::uint32_t rest = placement;
            for (int i = 0; i < k; ++i) {
                slotAt[rest % CellCount] = static_cast<std::int8_t>(i);
                rest /= CellCount;
            }
            std::uint32_t region = 0;
            std::array<int, CellCount> stack;
            int top = 0;
            stack[top++] = static_cast<int>(state / placements);
            region = 1u << stack[0];
            while (top > 0) {
                const int cell = stack[--top];
                closed.Set(placement + static_cast<std::uint64_t>(cell) * placements);
                const int column = cell % Width;
                const int around[4] = {cell >= Width ? cell - Width : -1,
                                       column > 0 ? cell - 1 : -1,
                                       column < Width - 1 ? cell + 1 : -1,
                                       cell < CellCount - Width ? cell + Width : -1};
                for (const int n : around) {
                    if (n < 0 || (region >> n & 1)) {
                        continue;
                    }
                    const int slot = slotAt[static_cast<std::size_t>(n)];
                    if (slot < 0) {
                        region |= 1u << n;
                        stack[top++] = n;
                        continue;
                    }
                    // The group's tile in n slides into cell; the empty cell takes n.
                    const std::uint32_t moved = placement -
                                                static_cast<std::uint32_t>(n - cell) *
                                                    power[static_cast<std::size_t>(slot)] +
                                                static_cast<std::uint32_t>(n) * placements;
                    if (!closed.Test(moved) && !queued.Test(moved)) {
                        queued.Set(moved);
                        next.push_back(moved);
                    }
                }
            }
            if (moves[placement] == Unreached) {
                moves[placement] = static_cast<std::uint8_t>(depth);
            }
        }
        current.swap(next);
        next.clear();
    }
    return moves;
}

} // namespace PatternSearch
