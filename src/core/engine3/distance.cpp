// The distance table: one breadth-first search from the goal over the ranks of all 9! orders.
#include "distance.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "rank.h"

namespace {

constexpr TCells Goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};

std::atomic<bool> Built{false}; // set by whichever thread built the table

// The neighbours of the empty cell, by cell; -1 ends the list.
constexpr std::array<std::array<std::int8_t, 5>, 9> Neighbours = {{{1, 3, -1, -1, -1},
                                                                   {0, 2, 4, -1, -1},
                                                                   {1, 5, -1, -1, -1},
                                                                   {0, 4, 6, -1, -1},
                                                                   {1, 3, 5, 7, -1},
                                                                   {2, 4, 8, -1, -1},
                                                                   {3, 7, -1, -1, -1},
                                                                   {4, 6, 8, -1, -1},
                                                                   {5, 7, -1, -1, -1}}};

} // namespace

const TDistanceTable& TDistanceTable::Get() {
    // A function's static is built once, and its other callers wait for it meanwhile.
    static const TDistanceTable table = [] {
        TDistanceTable built;
        Built = true;
        return built;
    }();
    return table;
}

bool TDistanceTable::Ready() {
    return Built;
}

TDistanceTable::TDistanceTable() : Moves(PositionRank::Count, Unreached) {
    // The frontier holds the cells themselves, so a step never has to unrank, and where the empty
    // cell came from, since the slide back only finds its parent.
    struct TNode {
        TCells Cells;
        std::int8_t Blank;
        std::int8_t Came;
    };
    std::vector<TNode> layer{{Goal, 8, -1}};
    std::vector<TNode> next;
    next.reserve(PositionRank::Count / 12);
    Moves[PositionRank::Rank(Goal)] = 0;
    for (int depth = 0; !layer.empty(); ++depth) {
        Counts[depth] = layer.size();
        next.clear();
        for (const TNode& node : layer) {
            for (const std::int8_t n : Neighbours[node.Blank]) {
                if (n < 0) {
                    break;
                }
                if (n == node.Came) {
                    continue;
                }
                TNode child{node.Cells, n, node.Blank};
                child.Cells[node.Blank] = child.Cells[n];
                child.Cells[n] = 0;
                std::uint8_t& known = Moves[PositionRank::Rank(child.Cells)];
                if (known == Unreached) {
                    known = static_cast<std::uint8_t>(depth + 1);
                    next.push_back(child);
                }
            }
        }
        layer.swap(next);
    }
}

int TDistanceTable::Distance(const TCells& Cells) const {
    if (!PositionRank::IsOrder(Cells)) {
        return Unsolvable;
    }
    const std::uint8_t moves = Moves[PositionRank::Rank(Cells)];
    return moves == Unreached ? Unsolvable : moves;
}

std::size_t TDistanceTable::CountAt(int Distance) const {
    return Distance >= 0 && Distance <= MaxDistance ? Counts[Distance] : 0;
}

TCells TDistanceTable::DrawAt(int Distance, std::mt19937& Generator) const {
    const int moves = std::clamp(Distance, 0, MaxDistance);
    std::uniform_int_distribution<std::size_t> pick(0, Counts[moves] - 1);
    std::size_t skip = pick(Generator);
    const auto wanted = static_cast<std::uint8_t>(moves);
    // One pass over the table: a draw is rare and the table is small.
    const std::uint8_t* entry = Moves.data();
    for (;;) {
        entry = static_cast<const std::uint8_t*>(std::memchr(
            entry, wanted, static_cast<std::size_t>(Moves.data() + Moves.size() - entry)));
        if (skip == 0) {
            break;
        }
        --skip;
        ++entry;
    }
    return PositionRank::Unrank(static_cast<std::uint32_t>(entry - Moves.data()));
}

TCells TDistanceTable::DrawInBand(int Least, int Most, std::mt19937& Generator) const {
    const int least = std::clamp(Least, 0, MaxDistance);
    std::uniform_int_distribution<int> pick(least, std::clamp(Most, least, MaxDistance));
    return DrawAt(pick(Generator), Generator);
}
