// The solver's search on plain lists with linear scans: the yardstick that TSolver must match.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "moves.h"

struct TReferenceResult {
    // 0 when the goal was reached, 2 when the budget ran out, 1 when Open emptied or the marker
    // key turned up.
    std::uint8_t Status = 1;
    // (size of Open, size of Closed) after each expansion.
    std::vector<std::pair<std::size_t, std::size_t>> Progress;
    // The boards after the start, in playing order, goal last; a start that is already the goal
    // yields just itself.
    std::vector<TMove> Solution;
};

// One search, in the calling thread. Budget stands for a termination request made during the
// progress report of that expansion.
class TReferenceSolver {
public:
    static TReferenceResult Solve(const TMove& Position,
                                  std::size_t Budget = std::numeric_limits<std::size_t>::max()) {
        TReferenceSolver solver;
        solver.Run(Position, Budget);
        return std::move(solver.Result);
    }

private:
    using TList = std::vector<std::unique_ptr<TMove>>;
    // Generating a child with this key ends the search unsolved.
    static constexpr std::int32_t MarkerKey = 123456870;

    void Run(const TMove& Position, std::size_t Budget) {
        Result.Status = 1;
        Open.push_back(std::make_unique<TMove>(Position.Cells));
        bool marker = false;
        bool terminated = false;
        while (!Open.empty() && !marker && !Open.front()->IsGoal() && !terminated) {
            // Closed takes ownership before the children are made. The reference below is to the
            // node itself, not to the list's slot, and nodes stay alive in Closed until the solver
            // goes.
            Closed.push_back(std::move(Open.front()));
            Open.erase(Open.begin());
            const TMove& current = *Closed.back();
            for (int i = 0; i < current.ChildCount(); ++i) {
                std::unique_ptr<TMove> child = current.MakeChild(i);
                // Read before the move: AddToOpen may destroy the child.
                const std::int32_t key = child->Key();
                AddToOpen(std::move(child));
                if (key == MarkerKey) {
                    marker = true;
                }
            }
            Result.Progress.emplace_back(Open.size(), Closed.size());
            // Compared after the expansion is recorded, so a Budget of 1 stops after one expansion
            // and 0 never matches.
            terminated = Result.Progress.size() == Budget;
        }
        // Termination outranks a goal now at the front of Open.
        if (terminated) {
            Result.Status = 2;
            return;
        }
        if (!Open.empty() && !marker) {
            Result.Status = 0;
            TakeSolution();
        }
    }

    void TakeSolution() {
        std::unique_ptr<TMove> goal = std::move(Open.front());
        Open.erase(Open.begin());
        for (const TMove* step = goal->Parent; step != nullptr; step = step->Parent) {
            // The start has no parent and is left out; inserting at the front turns the
            // goal-to-start walk into playing order.
            if (step->Parent != nullptr) {
                Result.Solution.insert(Result.Solution.begin(), TMove(step->Cells));
            }
        }
        // Cleared before the copy, so the result holds no pointer to a node that dies with the
        // solver.
        goal->Parent = nullptr;
        Result.Solution.push_back(*goal);
    }

    void AddToOpen(std::unique_ptr<TMove> Child) {
        const TMove* known = FindKnown(Child->Key());
        if (known != nullptr) {
            // At equal depth the earlier node stays.
            if (Child->Depth >= known->Depth) {
                return;
            }
            const auto inOpen = std::find_if(Open.begin(), Open.end(), [known](const auto& Entry) {
                return Entry.get() == known;
            });
            // A known node in Closed stays there, and the shallower child joins Open beside it.
            if (inOpen != Open.end()) {
                Open.erase(inOpen);
            }
        }
        const std::int32_t f = Child->Distance() + Child->Depth;
        for (auto it = Open.begin(); it != Open.end(); ++it) {
            // Strictly greater keeps equal sums first in, first out: a new 7 in 5, 7, 9 lands just
            // before the 9.
            if ((*it)->Distance() + (*it)->Depth > f) {
                Open.insert(it, std::move(Child));
                return;
            }
        }
        Open.push_back(std::move(Child));
    }

    // A match in Closed wins over one in Open, so the depth test above uses the closed node's
    // depth even if Open holds a shallower one.
    const TMove* FindKnown(std::int32_t Key) const {
        const TMove* candidate = FirstWithKey(Open, Key);
        if (const TMove* closed = FirstWithKey(Closed, Key)) {
            candidate = closed;
        }
        return candidate;
    }

    static const TMove* FirstWithKey(const TList& List, std::int32_t Key) {
        for (const auto& entry : List) {
            if (entry->Key() == Key) {
                return entry.get();
            }
        }
        return nullptr;
    }

    TList Open;
    TList Closed;
    TReferenceResult Result;
};
