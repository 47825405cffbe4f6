// The solver thread's best-first search, on indexed lists: an expansion costs the same at any size.
#include "solver.h"

#include "rank.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t None = 0; // node 0 is never used

using PositionRank::Rank;
constexpr std::size_t PositionCount = PositionRank::Count;

// The goal with tiles 7 and 8 exchanged (key 123456870): it lies in the half of the positions
// that no sequence of moves joins to the goal, so generating it proves the start unsolvable.
constexpr std::uint32_t MarkerRank = Rank(TCells{1, 2, 3, 4, 5, 6, 8, 7, 0});
// Every position searched is an order of the nine values, so it is the goal when its first eight
// cells read 1 to 8, that is when it has the goal's rank.
constexpr std::uint32_t GoalRank = Rank(TCells{1, 2, 3, 4, 5, 6, 7, 8, 0});

// Nine cells of 4 bits, cell 0 lowest: a node keeps its position in one word.
using TPacked = std::uint64_t;

constexpr TPacked Pack(const TCells& Cells) {
    TPacked packed = 0;
    for (int i = 8; i >= 0; --i) {
        packed = packed << 4 | static_cast<TPacked>(Cells[i]);
    }
    return packed;
}

constexpr TCells Unpack(TPacked Packed) {
    TCells cells{};
    for (std::int32_t& cell : cells) {
        cell = static_cast<std::int32_t>(Packed & 0xf);
        Packed >>= 4;
    }
    return cells;
}

// Where a position stands: its first node in Closed, and while it has none, its one node in
// Open. Once a position is in Closed it stays there, and only then can Open hold it twice.
struct TKnown {
    std::uint32_t Closed = None;
    std::uint32_t Open = None;
};

// Known positions by rank, in pages allocated as searches first reach them: a short search sets
// up a few kilobytes instead of all 9! entries. A page is wiped when a search first reaches it,
// so forgetting a search's positions costs nothing at its end.
class TIndex {
public:
    TIndex() : Pages(PageCount), Wiped(PageCount, 0) {}

    void Forget() {
        if (++Search == 0) { // after 2^32 searches: every page counts as stale again
            std::fill(Wiped.begin(), Wiped.end(), 0);
            Search = 1;
        }
    }

    TKnown& operator[](std::uint32_t PositionRank) {
        const std::size_t number = PositionRank / PageSize;
        std::unique_ptr<TKnown[]>& page = Pages[number];
        if (Wiped[number] != Search) {
            if (page) {
                std::fill_n(page.get(), PageSize, TKnown{});
            } else {
                page = std::make_unique<TKnown[]>(PageSize); // all None
            }
            Wiped[number] = Search;
        }
        return page[PositionRank % PageSize];
    }

private:
    static constexpr std::size_t PageSize = 1024;
    static constexpr std::size_t PageCount = (PositionCount + PageSize - 1) / PageSize;
    std::vector<std::unique_ptr<TKnown[]>> Pages;
    std::vector<std::uint32_t> Wiped; // the search that last wiped each page
    std::uint32_t Search = 1;
};

} // namespace

// Open and Closed, and the memory under them. Open is a queue per f = Depth + Distance, first in
// first out, which is the plain list's order: a child goes behind every entry of its f and before
// every greater one. Closed keeps its nodes only as the ancestors of later ones; what the search
// asks of it is the first expanded node of a position, which the index holds.
// The memory outlives a search: the next search on it finds its pages mapped and its vectors at
// their size, instead of faulting them in again and growing them by copies.
class TSearchLists {
public:
    // A search never holds more than the positions of its start's class: the estimate never
    // overstates a single move, so nothing it expands is reached again by a shorter path. Should
    // one ever need more, the vector grows as usual.
    TSearchLists() { Nodes.reserve(PositionCount / 2 + 1); }

    void Begin(const TCells& Start) {
        Nodes.emplace_back(); // None
        const std::uint32_t rank = Rank(Start);
        Index[rank] = TKnown{None, Link(Pack(Start), None, 0, TMove(Start).Distance(), rank)};
    }

    // Forgets every position and keeps the memory.
    void End() {
        Index.Forget();
        Nodes.clear();
        FreeNodes.clear();
        std::fill(Queues.begin(), Queues.end(), TQueue{});
        MinF = 0;
        OpenSize = 0;
        ClosedSize = 0;
    }

    std::size_t OpenCount() const { return OpenSize; }
    std::size_t ClosedCount() const { return ClosedSize; }

    bool GoalFirst() { return Nodes[FirstNode()].Rank == GoalRank; }

    // Expands the first entry of Open and offers its children; true when one was the marker.
    bool ExpandFirst() {
        const std::uint32_t parent = MoveFirstToClosed();
        TMove current(Unpack(Nodes[parent].Cells));
        current.Depth = Nodes[parent].Depth;
        bool marker = false;
        const int children = current.ChildCount();
        for (int i = 0; i < children; ++i) {
            const std::unique_ptr<TMove> child = current.MakeChild(i);
            const std::uint32_t rank = Rank(child->Cells);
            AddToOpen(*child, parent, rank);
            // Kept or discarded, a generated marker proves the start unsolvable.
            marker = marker || rank == MarkerRank;
        }
        return marker;
    }

    // The position after each move from the start to the goal first in Open; the goal last, with
    // its depth.
    std::vector<std::unique_ptr<TMove>> PathToFirst() {
        const std::uint32_t goal = FirstNode();
        std::vector<std::unique_ptr<TMove>> steps;
        for (std::uint32_t node = Nodes[goal].Parent; node != None && Nodes[node].Parent != None;
             node = Nodes[node].Parent) {
            steps.push_back(std::make_unique<TMove>(Unpack(Nodes[node].Cells)));
        }
        std::reverse(steps.begin(), steps.end());
        steps.push_back(std::make_unique<TMove>(Unpack(Nodes[goal].Cells)));
        steps.back()->Depth = Nodes[goal].Depth;
        return steps;
    }

private:
    struct TNode {
        TPacked Cells = 0;
        std::uint32_t Parent = None;
        std::uint32_t Rank = 0;
        std::int32_t Depth = 0;
        std::int32_t F = 0;
        std::uint32_t Prev = None; // neighbours in Open's queue of the same f
        std::uint32_t Next = None;
    };
    struct TQueue {
        std::uint32_t Head = None;
        std::uint32_t Tail = None;
    };

    // Closed keeps the node it takes.
    std::uint32_t MoveFirstToClosed() {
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
        return node;
    }

    void AddToOpen(const TMove& Child, std::uint32_t Parent, std::uint32_t ChildRank) {
        TKnown& known = Index[ChildRank];
        const std::uint32_t match = FindKnown(known);
        if (match != None) {
            if (Child.Depth >= Nodes[match].Depth) {
                return;
            }
            if (match == known.Open) {
                Unlink(match);
                Release(match);
            }
        }
        const std::uint32_t node =
            Link(Pack(Child.Cells), Parent, Child.Depth, Child.Depth + Child.Distance(), ChildRank);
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

    std::uint32_t Link(TPacked Cells, std::uint32_t Parent, std::int32_t Depth, std::int32_t F,
                       std::uint32_t NodeRank) {
        const std::uint32_t node = NewNode();
        const auto slot = static_cast<std::size_t>(F);
        if (slot >= Queues.size()) {
            Queues.resize(slot + 1);
        }
        TQueue& queue = Queues[slot];
        Nodes[node] = TNode{Cells, Parent, NodeRank, Depth, F, queue.Tail, None};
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

    // Nothing refers to a node that never left Open, so its slot can serve again at once.
    void Release(std::uint32_t Node) { FreeNodes.push_back(Node); }

    std::vector<TNode> Nodes;
    std::vector<std::uint32_t> FreeNodes;
    std::vector<TQueue> Queues; // by f
    std::size_t MinF = 0;       // no queue below it holds a node
    std::size_t OpenSize = 0;
    std::size_t ClosedSize = 0;
    TIndex Index;
};

namespace {

// Lends the lists to one search and takes their positions back when it ends, however it ends.
class TSearch {
public:
    TSearch(TSearchLists& Lists, const TCells& Start) : Lists(Lists) { Lists.Begin(Start); }
    ~TSearch() { Lists.End(); }
    TSearch(const TSearch&) = delete;
    TSearch& operator=(const TSearch&) = delete;

    TSearchLists& Lists;
};

// The lists of the last solver this thread destroyed, for the next one it creates: the main
// window makes one solver per solve, each on a thread of its own, and this hands the memory
// from one to the next without any lock.
thread_local std::unique_ptr<TSearchLists> SpareLists;

} // namespace

TSolver::TSolver() : Lists(std::move(SpareLists)) {}

TSolver::~TSolver() {
    EndThread();
    if (!SpareLists) {
        SpareLists = std::move(Lists);
    }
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
    const std::unique_ptr<TMove> start = std::move(Start);
    // Positions the program never builds (a missing or doubled value) are not searched.
    if (!PositionRank::IsOrder(start->Cells)) {
        return;
    }
    if (!Lists) {
        Lists = std::make_unique<TSearchLists>();
    }
    const TSearch search(*Lists, start->Cells);
    TSearchLists& lists = *Lists;
    // Made once: the main thread reads the counts of the expansion just made.
    std::size_t toGo = 0;
    std::size_t evaluated = 0;
    const std::function<void()> progress = [this, &toGo, &evaluated] {
        UpdateProgress(toGo, evaluated);
    };
    bool marker = false;
    while (lists.OpenCount() > 0 && !marker && !lists.GoalFirst() && !Terminated()) {
        marker = lists.ExpandFirst();
        if (ShowProgress) {
            toGo = lists.OpenCount();
            evaluated = lists.ClosedCount();
            Synchronize(progress);
        }
    }
    if (FinalStatus(lists.OpenCount() > 0 && !marker) == 0) {
        Solution = lists.PathToFirst();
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

void TSolver::UpdateProgress(std::size_t ToGo, std::size_t Evaluated) {
    if (ToGoLabel != nullptr) {
        ToGoLabel->SetCaption(std::to_string(ToGo));
    }
    if (EvaluatedLabel != nullptr) {
        EvaluatedLabel->SetCaption(std::to_string(Evaluated));
    }
}
