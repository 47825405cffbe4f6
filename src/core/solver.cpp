// The solver thread's best-first search, on indexed lists: an expansion costs the same at any size.
#include "solver.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t None = 0; // node 0 is never used

// The goal with tiles 7 and 8 exchanged: it lies in the half of the positions that no sequence
// of moves joins to the goal, so generating it proves the start unsolvable.
constexpr std::int32_t MarkerKey = 123456870;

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

// Where a key stands: its first node in Closed, and while it has none, its one node in Open.
// Once a key is in Closed it stays there, and only then can Open hold it twice.
struct TKnown {
    std::uint32_t Closed = None;
    std::uint32_t Open = None;
};

// Known keys by open addressing, never more than half full, so a lookup costs the same at any
// size. It grows with the search instead of spanning all 9! positions: most searches are small.
class TIndex {
public:
    TIndex() : Slots(std::size_t{1} << Bits) {}

    // The entry of Key, added empty when the key is new. It stays valid until the next call.
    TKnown& operator[](std::int32_t Key) {
        if (2 * (Used + 1) > Slots.size()) {
            Grow();
        }
        TSlot& slot = Find(Key);
        if (slot.Key == Empty) {
            slot.Key = Key;
            ++Used;
        }
        return slot.Known;
    }

private:
    static constexpr std::int32_t Empty = -1; // no position has a negative key

    struct TSlot {
        std::int32_t Key = Empty;
        TKnown Known;
    };

    TSlot& Find(std::int32_t Key) {
        const std::size_t mask = Slots.size() - 1;
        // Fibonacci hashing: the top bits of the product depend on every digit of the key.
        std::size_t i = (static_cast<std::uint32_t>(Key) * 2654435769u) >> (32 - Bits);
        while (Slots[i].Key != Key && Slots[i].Key != Empty) {
            i = (i + 1) & mask;
        }
        return Slots[i];
    }

    void Grow() {
        std::vector<TSlot> old(Slots.size() * 2);
        old.swap(Slots);
        ++Bits;
        for (const TSlot& slot : old) {
            if (slot.Key != Empty) {
                Find(slot.Key) = slot;
            }
        }
    }

    unsigned Bits = 10;
    std::vector<TSlot> Slots; // 2 to the power of Bits
    std::size_t Used = 0;
};

// Open and Closed. Open is a queue per f = Depth + Distance, first in first out, which is the
// plain list's order: a child goes behind every entry of its f and before every greater one.
// Closed keeps its nodes only as the ancestors of later ones; what the search asks of it is the
// first expanded node of a key, which the index holds.
class TLists {
public:
    explicit TLists(std::unique_ptr<TMove> Start) {
        Nodes.emplace_back();
        const std::int32_t key = Start->Key();
        AddToOpen(std::move(Start), key);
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
            const std::int32_t key = child->Key();
            AddToOpen(std::move(child), key);
            // Kept or discarded, a generated marker proves the start unsolvable.
            marker = marker || key == MarkerKey;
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
        std::int32_t Key = 0;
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
        TKnown& known = Index[Nodes[node].Key];
        if (known.Open == node) {
            known.Open = None;
        }
        if (known.Closed == None) {
            known.Closed = node;
        }
        ++ClosedSize;
        return *Nodes[node].Move;
    }

    void AddToOpen(std::unique_ptr<TMove> Child, std::int32_t Key) {
        TKnown& known = Index[Key];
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
        const std::uint32_t node = Link(std::move(Child), Key);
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

    std::uint32_t Link(std::unique_ptr<TMove> Move, std::int32_t Key) {
        const std::int32_t depth = Move->Depth;
        const std::int32_t f = depth + Move->Distance();
        const std::uint32_t node = NewNode();
        Nodes[node] = TNode{std::move(Move), depth, f, Key, None, None};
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
        Terminate();
    }
    WaitForEnd();
}

void TSolver::Execute() {
    Solve();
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
