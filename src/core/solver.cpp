// The solver thread's best-first search, on indexed lists: an expansion costs the same at any size.
#include "solver.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t None = 0; // node 0 is never used

bool IsPermutation(const TCells& Cells) {
    unsigned seen = 0;
    for (const std::int32_t cell : Cells) {
        if (cell < 0 || cell > 8) {
            return false;
        }
        seen |= 1u << cell;
    }
    return seen == 0x1ff;
}

// Bits set in each 9-bit mask; a table, since the build may not assume a popcount instruction.
constexpr std::array<std::uint8_t, 512> SetBits = [] {
    std::array<std::uint8_t, 512> bits{};
    for (unsigned mask = 1; mask < 512; ++mask) {
        bits[mask] = static_cast<std::uint8_t>(bits[mask >> 1] + (mask & 1));
    }
    return bits;
}();

constexpr std::uint32_t Factorial[9] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320};
constexpr std::size_t PositionCount = 362880; // 9!

// The position's number among the 9! orders of its cells: one-to-one like its Key, but dense.
// A move near the bottom of the board changes it little, which keeps lookups close together.
constexpr std::uint32_t Rank(const TCells& Cells) {
    unsigned seen = 0;
    std::uint32_t rank = 0;
    for (int i = 0; i < 9; ++i) {
        const auto value = static_cast<unsigned>(Cells[i]);
        const unsigned smallerUsed = SetBits[seen & ((1u << value) - 1)];
        rank += (value - smallerUsed) * Factorial[8 - i];
        seen |= 1u << value;
    }
    return rank;
}

// The goal with tiles 7 and 8 exchanged (key 123456870): it lies in the half of the positions
// that no sequence of moves joins to the goal, so generating it proves the start unsolvable.
constexpr std::uint32_t MarkerRank = Rank(TCells{1, 2, 3, 4, 5, 6, 8, 7, 0});

// Where a position stands: its first node in Closed, and while it has none, its one node in
// Open. Once a position is in Closed it stays there, and only then can Open hold it twice.
struct TKnown {
    std::uint32_t Closed = None;
    std::uint32_t Open = None;
};

// Known positions by rank, in pages allocated as the search first reaches them: a short search
// sets up a few kilobytes instead of all 9! entries.
class TIndex {
public:
    TIndex() : Pages((PositionCount + PageSize - 1) / PageSize) {}

    TKnown& operator[](std::uint32_t PositionRank) {
        std::unique_ptr<TKnown[]>& page = Pages[PositionRank / PageSize];
        if (!page) {
            page = std::make_unique<TKnown[]>(PageSize); // all None
        }
        return page[PositionRank % PageSize];
    }

private:
    static constexpr std::size_t PageSize = 1024;
    std::vector<std::unique_ptr<TKnown[]>> Pages;
};

// Open and Closed. Open is a queue per f = Depth + Distance, first in first out, which is the
// plain list's order: a child goes behind every entry of its f and before every greater one.
// Closed keeps its nodes only as the ancestors of later ones; what the search asks of it is the
// first expanded node of a position, which the index holds.
class TLists {
public:
    explicit TLists(std::unique_ptr<TMove> Start) {
        Nodes.emplace_back();
        const std::uint32_t rank = Rank(Start->Cells);
        AddToOpen(std::move(Start), rank);
    }

    std::size_t OpenCount() const { return OpenSize; }
    std::size_t ClosedCount() const { return ClosedSize; }

    const TMove& First() { return *Nodes[FirstNode()].Move; }

    // Expands the first entry of Open and offers its children; true when one was the marker.
    bool ExpandFirst() {
        const TMove& current = MoveFirstToClosed();
        bool marker = false;
        const int children = current.ChildCount();
        for (int i = 0; i < children; ++i) {
            std::unique_ptr<TMove> child = current.MakeChild(i);
            const std::uint32_t rank = Rank(child->Cells);
            AddToOpen(std::move(child), rank);
            // Kept or discarded, a generated marker proves the start unsolvable.
            marker = marker || rank == MarkerRank;
        }
        return marker;
    }

    std::unique_ptr<TMove> TakeFirst() {
        const std::uint32_t node = FirstNode();
        Unlink(node);
        return std::move(Nodes[node].Move);
    }

private:
    struct TNode {
        std::unique_ptr<TMove> Move;
        std::int32_t Depth = 0; // the position's, kept here to spare a visit to it
        std::int32_t F = 0;
        std::uint32_t Rank = 0;
        std::uint32_t Prev = None; // neighbours in Open's queue of the same f
        std::uint32_t Next = None;
    };
    struct TQueue {
        std::uint32_t Head = None;
        std::uint32_t Tail = None;
    };

    // Closed keeps owning the node it returns.
    const TMove& MoveFirstToClosed() {
        const std::uint32_t node = FirstNode();
        Unlink(node);
        TKnown& known = Index[Nodes[node].Rank];
        if (known.Open == node) {
            known.Open = None;
        }
        if (known.Closed == None) {
            known.Closed = node;
        }
        ++ClosedSize;
        return *Nodes[node].Move;
    }

    void AddToOpen(std::unique_ptr<TMove> Child, std::uint32_t ChildRank) {
        TKnown& known = Index[ChildRank];
        const std::uint32_t match = FindKnown(known);
        if (match != None) {
            if (Child->Depth >= Nodes[match].Depth) {
                return;
            }
            if (match == known.Open) {
                Unlink(match);
                Release(match);
            }
        }
        const std::uint32_t node = Link(std::move(Child), ChildRank);
        if (known.Closed == None) {
            known.Open = node;
        }
    }

    // A match in Closed wins, as it would after scanning both lists.
    static std::uint32_t FindKnown(const TKnown& Known) {
        return Known.Closed != None ? Known.Closed : Known.Open;
    }

    std::uint32_t FirstNode() {
        while (Queues[MinF].Head == None) {
            ++MinF;
        }
        return Queues[MinF].Head;
    }

    std::uint32_t Link(std::unique_ptr<TMove> Move, std::uint32_t MoveRank) {
        const std::int32_t depth = Move->Depth;
        const std::int32_t f = depth + Move->Distance();
        const std::uint32_t node = NewNode();
        Nodes[node] = TNode{std::move(Move), depth, f, MoveRank, None, None};
        const auto slot = static_cast<std::size_t>(f);
        if (slot >= Queues.size()) {
            Queues.resize(slot + 1);
        }
        TQueue& queue = Queues[slot];
        Nodes[node].Prev = queue.Tail;
        (queue.Tail == None ? queue.Head : Nodes[queue.Tail].Next) = node;
        queue.Tail = node;
        MinF = std::min(MinF, slot);
        ++OpenSize;
        return node;
    }

    void Unlink(std::uint32_t Node) {
        TNode& node = Nodes[Node];
        TQueue& queue = Queues[static_cast<std::size_t>(node.F)];
        (node.Prev == None ? queue.Head : Nodes[node.Prev].Next) = node.Next;
        (node.Next == None ? queue.Tail : Nodes[node.Next].Prev) = node.Prev;
        --OpenSize;
    }

    std::uint32_t NewNode() {
        if (FreeNodes.empty()) {
            Nodes.emplace_back();
            return static_cast<std::uint32_t>(Nodes.size() - 1);
        }
        const std::uint32_t node = FreeNodes.back();
        FreeNodes.pop_back();
        return node;
    }

    // Nothing refers to a node that never left Open, so its position can go at once.
    void Release(std::uint32_t Node) {
        Nodes[Node].Move.reset();
        FreeNodes.push_back(Node);
    }

    std::vector<TNode> Nodes;
    std::vector<std::uint32_t> FreeNodes;
    std::vector<TQueue> Queues; // by f
    std::size_t MinF = 0;       // no queue below it holds a node
    std::size_t OpenSize = 0;
    std::size_t ClosedSize = 0;
    TIndex Index;
};

} // namespace

TSolver::TSolver() = default;

TSolver::~TSolver() {
    EndThread();
}

void TSolver::SetStart(const TMove& Position) {
    Start = std::make_unique<TMove>(Position.Cells);
}

void TSolver::EndThread() {
    {
        std::lock_guard<std::mutex> held(StatusLock);
        Status = 1;
        Discarded = true;
        Terminate();
    }
    WaitForEnd();
}

void TSolver::Execute() {
    Searched = true;
    Solve();
}

// A break requested before the thread could begin its search is a break all the same, not a
// position found unsolvable; a solver being ended keeps the 1 that EndThread marked.
void TSolver::DoTerminate() {
    if (!Searched) {
        std::lock_guard<std::mutex> held(StatusLock);
        if (!Discarded) {
            Status = 2;
        }
    }
    TThread::DoTerminate();
}

void TSolver::Solve() {
    Status = 1;
    if (!Start) {
        return;
    }
    // Positions the program never builds (a missing or doubled value) are not searched.
    if (!IsPermutation(Start->Cells)) {
        Start.reset();
        return;
    }
    TLists lists(std::move(Start));
    bool marker = false;
    while (lists.OpenCount() > 0 && !marker && !lists.First().IsGoal() && !Terminated()) {
        marker = lists.ExpandFirst();
        if (ShowProgress) {
            const std::size_t toGo = lists.OpenCount();
            const std::size_t evaluated = lists.ClosedCount();
            Synchronize([this, toGo, evaluated] { UpdateProgress(toGo, evaluated); });
        }
    }
    if (FinalStatus(lists.OpenCount() > 0 && !marker) == 0) {
        TakeSolution(lists.TakeFirst());
    }
}

// Taken with EndThread's mark, so that a solver being destroyed never reports 0.
std::uint8_t TSolver::FinalStatus(bool GoalFirst) {
    std::lock_guard<std::mutex> held(StatusLock);
    if (Terminated()) {
        Status = 2;
    } else if (GoalFirst) {
        Status = 0;
    }
    return Status;
}

// The goal's ancestors below the start become positions of their own: the lists that hold them
// go with the search.
void TSolver::TakeSolution(std::unique_ptr<TMove> Goal) {
    std::vector<std::unique_ptr<TMove>> steps;
    for (const TMove* step = Goal->Parent; step != nullptr && step->Parent != nullptr;
         step = step->Parent) {
        steps.push_back(std::make_unique<TMove>(step->Cells));
    }
    std::reverse(steps.begin(), steps.end());
    Goal->Parent = nullptr;
    steps.push_back(std::move(Goal));
    Solution = std::move(steps);
}

void TSolver::UpdateProgress(std::size_t ToGo, std::size_t Evaluated) {
    if (ToGoLabel != nullptr) {
        ToGoLabel->SetCaption(std::to_string(ToGo));
    }
    if (EvaluatedLabel != nullptr) {
        EvaluatedLabel->SetCaption(std::to_string(Evaluated));
    }
}
