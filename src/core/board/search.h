// What a search for a board of any width reports: its counters while it runs, and its answer.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// Counters a search publishes while it runs, for any thread to read at any time: the search thread
// writes them (relaxed stores, every thousand positions or so), nobody else does.
struct TSearchProgress {
    std::atomic<std::uint64_t> Nodes{0}; // positions evaluated so far
    std::atomic<int> Bound{0};           // the current iteration's bound on the moves
};

enum class TSearchStatus {
    Solved,
    Unsolvable, // the goal cannot be reached from the start
    Malformed,  // not a board: the cells do not hold each number once
    Broken,     // the break flag was set
    OverLimit,  // the node limit was reached first
    Beyond,     // no solution within the one bound the search was asked to try
};

struct TSearchResult {
    TSearchStatus Status = TSearchStatus::Malformed;
    // For Solved: the cells whose tile slides into the empty cell, in order (as TBoard::AfterSlide
    // takes them); as few as there can be.
    std::vector<int> Cells;
    // Positions evaluated: every child whose estimate was read, and the start.
    std::uint64_t Nodes = 0;
    // For Solved: the answer is known to have the fewest moves (an optimal search's always is).
    bool Proved = false;
};
