// Tests of the solver thread: exact traces and solutions, the plain-list yardstick, optimality and
// the thread's lifecycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "reference_solver.h"
#include "solver.h"
#include "wakecounter.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Divides the sample sizes below, so with sanitizers 75 walks, 25 shuffles, 750 optimal solutions
// and 12 unsolvable starts are run instead of 300, 100, 3000 and 50.
constexpr int SampleDivisor = 4; // sanitizers slow the search and the thread hand-offs
#else
constexpr int SampleDivisor = 1;
#endif

using TTrace = std::vector<std::pair<std::size_t, std::size_t>>;

const TCells Goal = {1, 2, 3, 4, 5, 6, 7, 8, 0};
const TCells Marker = {1, 2, 3, 4, 5, 6, 8, 7, 0};
// Takes 17848 expansions and 30 moves, so a test can rely on its search being still under way when
// it breaks in early.
const TCells StartUp = {8, 7, 6, 5, 4, 3, 2, 1, 0};

// A label that only takes digits.
class TDigitsLabel final : public TCaption {
public:
    explicit TDigitsLabel(std::function<void(std::size_t)> Written) : Written(std::move(Written)) {}
    void SetCaption(const std::string& Text) override {
        ASSERT_FALSE(Text.empty());
        ASSERT_TRUE(std::all_of(Text.begin(), Text.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) << Text;
        Written(std::stoul(Text));
    }

private:
    std::function<void(std::size_t)> Written;
};

// The two progress labels, recording each (to go, evaluated) pair as the evaluated count lands.
struct TProgress {
    TTrace Trace;
    // Holds the latest to-go count until the evaluated count arrives. The pairing depends on the
    // solver writing the to-go label first; the other way round each pair would carry the count of
    // the expansion before.
    std::size_t ToGo = 0;
    std::function<void()> AfterPair;
    // Both callbacks capture this, so the object must stay where it was built; a copied or moved
    // one would still write to the first.
    TDigitsLabel ToGoLabel{[this](std::size_t Value) { ToGo = Value; }};
    TDigitsLabel EvaluatedLabel{[this](std::size_t Value) {
        Trace.emplace_back(ToGo, Value);
        if (AfterPair) {
            AfterPair();
        }
    }};

    // The solver gets plain pointers to the labels, so this object has to outlive it. Solve
    // therefore needs its progress declared before the solver, which is then destroyed first.
    void Attach(TSolver& Solver) {
        Solver.ShowProgress = true;
        Solver.ToGoLabel = &ToGoLabel;
        Solver.EvaluatedLabel = &EvaluatedLabel;
    }
};

struct TRun {
    std::uint8_t Status = 255;
    TTrace Trace;
    std::vector<TMove> Solution;
    // A list rather than a single value, so that a handler run twice or not at all shows.
    std::vector<int> StatusInHandler;
};

// Runs one search to its end, this thread serving the progress calls. With a budget, the
// progress call of that expansion requests termination.
TRun Solve(const TCells& Start, bool ShowProgress = true, std::optional<std::size_t> Budget = {}) {
    TRun run;
    TProgress progress;
    auto solver = std::make_unique<TSolver>();
    solver->SetStart(TMove(Start));
    // The labels are attached either way: with progress off the solver must leave them alone.
    progress.Attach(*solver);
    solver->ShowProgress = ShowProgress;
    progress.AfterPair = [&] {
        // With a budget of 5 the request is made while the fifth pair is being recorded, within
        // the solver's own progress call, so the trace ends at five pairs.
        if (Budget && progress.Trace.size() == *Budget) {
            solver->Terminate();
        }
    };
    solver->OnTerminate = [&](TThread*) { run.StatusInHandler.push_back(solver->Status); };
    solver->Resume();
    solver->WaitFor();
    run.Status = solver->Status;
    for (const auto& entry : solver->Solution) {
        run.Solution.push_back(*entry);
    }
    run.Trace = progress.Trace;
    return run;
}

// From must have an empty cell; without one MakeChild gives null even for an index below
// ChildCount.
bool OneMoveApart(const TCells& From, const TCells& To) {
    const TMove from(From);
    for (int i = 0; i < from.ChildCount(); ++i) {
        if (from.MakeChild(i)->Cells == To) {
            return true;
        }
    }
    return false;
}

// Every entry one move from the one before, the start before the first; only the goal keeps its
// depth; no entry links to another.
void ExpectWellFormedSolution(const TCells& Start, const std::vector<TMove>& Solution) {
    ASSERT_FALSE(Solution.empty());
    const TMove& goal = Solution.back();
    EXPECT_TRUE(goal.IsGoal());
    // A solved start is answered with itself, and since no move leads from a position to itself
    // the step check below would not hold.
    if (Start == Goal) {
        EXPECT_EQ(Solution.size(), 1u);
        EXPECT_EQ(goal.Depth, 0);
        return;
    }
    // The start is not in the list, so a goal reached in five moves has depth 5 and is the fifth
    // entry.
    EXPECT_EQ(static_cast<std::size_t>(goal.Depth), Solution.size());
    TCells previous = Start;
    for (std::size_t i = 0; i < Solution.size(); ++i) {
        EXPECT_TRUE(OneMoveApart(previous, Solution[i].Cells)) << "entry " << i;
        EXPECT_EQ(Solution[i].Parent, nullptr);
        if (i + 1 < Solution.size()) {
            EXPECT_EQ(Solution[i].Depth, 0);
        }
        previous = Solution[i].Cells;
    }
}

std::vector<TCells> Cells(const std::vector<TMove>& Moves) {
    std::vector<TCells> cells;
    for (const TMove& move : Moves) {
        cells.push_back(move.Cells);
    }
    return cells;
}

// One start with what is known of its search. An empty Trace or Solution means that it is not
// compared in full; the expansion count and the solution size still are, and LastPair counts only
// when there was an expansion.
struct TKnownCase {
    const char* Name;
    TCells Start;
    std::uint8_t Status;
    std::size_t Expansions;
    std::pair<std::size_t, std::size_t> LastPair;
    TTrace Trace;                 // the whole trace where known, else empty
    std::vector<TCells> Solution; // the whole solution where known, else empty
    std::size_t SolutionSize;
};

void PrintTo(const TKnownCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TKnownStarts : public testing::TestWithParam<TKnownCase> {};

TEST_P(TKnownStarts, GiveTheirTraceStatusAndSolution) {
    const TKnownCase& known = GetParam();
    const TRun run = Solve(known.Start);
    EXPECT_EQ(run.Status, known.Status);
    // Equal to a list of one: the termination handler ran exactly once and already saw the final
    // status.
    EXPECT_EQ(run.StatusInHandler, std::vector<int>{known.Status});
    ASSERT_EQ(run.Trace.size(), known.Expansions);
    if (known.Expansions > 0) {
        EXPECT_EQ(run.Trace.back(), known.LastPair);
    }
    if (!known.Trace.empty()) {
        EXPECT_EQ(run.Trace, known.Trace);
    }
    ASSERT_EQ(run.Solution.size(), known.SolutionSize);
    if (!known.Solution.empty()) {
        EXPECT_EQ(Cells(run.Solution), known.Solution);
    }
    if (known.Status == 0) {
        ExpectWellFormedSolution(known.Start, run.Solution);
    }
}

// The first figure of a pair is the positions still to go, the second the expansions so far. In
// FiveMoves the start puts 3 in line; the second expansion takes one and adds its single new
// neighbour, leaving 3; the next ones add 2, 3 and 2, giving 4, 6 and 7. The goal is among those 7
// and ends the search without being expanded. Marker ends with 3 still to go, so its status 1 does
// not come from running out of positions.
INSTANTIATE_TEST_SUITE_P(
    Solver, TKnownStarts,
    testing::Values(
        TKnownCase{"Goal", Goal, 0, 0, {}, {}, {Goal}, 1},
        TKnownCase{"OneMove", {1, 2, 3, 4, 5, 6, 7, 0, 8}, 0, 1, {3, 1}, {{3, 1}}, {Goal}, 1},
        TKnownCase{"FiveMoves",
                   {4, 1, 3, 0, 2, 6, 7, 5, 8},
                   0,
                   5,
                   {7, 5},
                   {{3, 1}, {3, 2}, {4, 3}, {6, 4}, {7, 5}},
                   {{0, 1, 3, 4, 2, 6, 7, 5, 8},
                    {1, 0, 3, 4, 2, 6, 7, 5, 8},
                    {1, 2, 3, 4, 0, 6, 7, 5, 8},
                    {1, 2, 3, 4, 5, 6, 7, 0, 8},
                    Goal},
                   5},
        TKnownCase{"BlankInTheCentre", {1, 2, 3, 4, 0, 5, 6, 7, 8}, 0, 127, {86, 127}, {}, {}, 14},
        TKnownCase{"StartUp", StartUp, 0, 17848, {7810, 17848}, {}, {}, 30},
        TKnownCase{"Marker", Marker, 1, 2, {3, 2}, {{2, 1}, {3, 2}}, {}, 0}),
    [](const testing::TestParamInfo<TKnownCase>& Info) { return Info.param.Name; });

TEST(Solver, WithoutProgressGivesTheSameResultAndNeverTouchesTheLabels) {
    const TCells start = {1, 2, 3, 4, 0, 5, 6, 7, 8};
    const TRun quiet = Solve(start, false);
    const TRun shown = Solve(start, true);
    EXPECT_TRUE(quiet.Trace.empty());
    EXPECT_EQ(quiet.Status, 0);
    EXPECT_EQ(Cells(quiet.Solution), Cells(shown.Solution));
}

// The solver keeps the start's cells and nothing else of it: not its depth or its parent, and not
// the object, which the caller may change or destroy at once.
TEST(Solver, TakesACopyOfTheStartCellsOnly) {
    const TMove board({4, 1, 3, 0, 2, 6, 7, 5, 8});
    std::unique_ptr<TMove> start = board.MakeChild(0);
    // A made-up depth: if the solver kept it, the goal of this four-move solution would have depth
    // 11, which the well-formed check rejects.
    start->Depth = 7;
    const TCells cells = start->Cells;
    TSolver solver;
    solver.SetStart(board);
    solver.SetStart(*start); // replaces the first
    // Changed and then destroyed before the search begins, so a solver that only referred to the
    // start would search the wrong cells or freed memory.
    start->Cells = Goal;
    start.reset();
    solver.Resume();
    solver.WaitFor();
    EXPECT_EQ(solver.Status.load(), 0);
    std::vector<TMove> solution;
    for (const auto& entry : solver.Solution) {
        solution.push_back(*entry);
    }
    ExpectWellFormedSolution(cells, solution);
    EXPECT_EQ(Cells(solution), Cells(Solve(cells).Solution));
}

TEST(Solver, DoesNotSearchAStartThatIsNoArrangementOfTheNineValues) {
    // One start without an empty cell, one with 1 twice and no 2, and one with a -1. Each ends
    // with status 1 before the first expansion.
    for (const TCells start : {TCells{1, 2, 3, 4, 5, 6, 7, 8, 9}, TCells{1, 1, 3, 4, 5, 6, 7, 8, 0},
                               TCells{1, 2, 3, 4, 5, 6, 7, 0, -1}}) {
        const TRun run = Solve(start);
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(run.Trace.empty());
        EXPECT_TRUE(run.Solution.empty());
        EXPECT_EQ(run.StatusInHandler, std::vector<int>{1});
    }
}

// A random walk from Origin: solvable from the goal, unsolvable from the marker.
TCells Walk(TCells Origin, int Length, std::mt19937& Random) {
    auto position = std::make_unique<TMove>(Origin);
    for (int i = 0; i < Length; ++i) {
        std::uniform_int_distribution<int> pick(0, position->ChildCount() - 1);
        // The child is rebuilt from its cells alone, because its Parent would point at the
        // position this assignment destroys. A length of 0 hands back Origin itself.
        position = std::make_unique<TMove>(position->MakeChild(pick(Random))->Cells);
    }
    return position->Cells;
}

TCells Shuffled(std::mt19937& Random) {
    TCells cells = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::shuffle(cells.begin(), cells.end(), Random);
    return cells;
}

// Runs both searches with the same budget and compares status, every progress pair and then the
// solution entry by entry. The trace is what catches a different order of expansion that happens
// to give an equally long solution.
void ExpectSameAsPlainLists(const TCells& Start, std::size_t Budget) {
    const TReferenceResult expected = TReferenceSolver::Solve(TMove(Start), Budget);
    const TRun run = Solve(Start, true, Budget);
    ASSERT_EQ(run.Status, expected.Status);
    ASSERT_EQ(run.Trace, expected.Progress);
    ASSERT_EQ(run.Solution.size(), expected.Solution.size());
    for (std::size_t i = 0; i < run.Solution.size(); ++i) {
        EXPECT_EQ(run.Solution[i].Cells, expected.Solution[i].Cells);
        EXPECT_EQ(run.Solution[i].Depth, expected.Solution[i].Depth);
    }
}

// Walks reach every kind of ending within the budget; shuffles mostly run into it, which
// compares long stretches of the order and the break.
TEST(Solver, MatchesThePlainListSearchTraceForTrace) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> length(0, 60);
    for (int i = 0; i < 300 / SampleDivisor; ++i) {
        const TCells start = Walk(i % 2 == 0 ? Goal : Marker, length(random), random);
        SCOPED_TRACE(testing::PrintToString(start));
        ExpectSameAsPlainLists(start, 800);
    }
    for (int i = 0; i < 100 / SampleDivisor; ++i) {
        const TCells start = Shuffled(random);
        SCOPED_TRACE(testing::PrintToString(start));
        ExpectSameAsPlainLists(start, 600);
    }
}

TEST(Solver, BreaksAfterTheExpansionUnderWay) {
    const TRun run = Solve(StartUp, true, 5);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.StatusInHandler, std::vector<int>{2});
    EXPECT_EQ(run.Trace, TReferenceSolver::Solve(TMove(StartUp), 5).Progress);
    EXPECT_TRUE(run.Solution.empty());
}

// Optimal move counts of every solvable position, by breadth-first search from the goal.
class TDistances {
public:
    // One byte for each of the 9! arrangements. The search goes layer by layer, so a position is
    // first met by a shortest path, and marking it when it is found, not when it is expanded,
    // keeps it from entering the next layer twice. The greatest distance, 31, stays well below
    // Unknown.
    TDistances() : Distance(362880, Unknown) {
        std::vector<TCells> frontier = {Goal};
        Distance[Rank(Goal)] = 0;
        for (std::uint8_t depth = 1; !frontier.empty(); ++depth) {
            std::vector<TCells> next;
            for (const TCells& cells : frontier) {
                const TMove position(cells);
                for (int i = 0; i < position.ChildCount(); ++i) {
                    const TCells child = position.MakeChild(i)->Cells;
                    if (Distance[Rank(child)] == Unknown) {
                        Distance[Rank(child)] = depth;
                        next.push_back(child);
                    }
                }
            }
            frontier = std::move(next);
        }
    }

    // Cells must be an arrangement of 0 to 8, which Rank takes for granted; an empty answer means
    // that the goal cannot be reached from it.
    std::optional<int> Of(const TCells& Cells) const {
        const std::uint8_t distance = Distance[Rank(Cells)];
        return distance == Unknown ? std::nullopt : std::optional<int>(distance);
    }
    std::size_t Solvable() const {
        return static_cast<std::size_t>(std::count_if(Distance.begin(), Distance.end(),
                                                      [](std::uint8_t d) { return d != Unknown; }));
    }

private:
    static constexpr std::uint8_t Unknown = 255;

    // Numbers the arrangements in ascending order: each cell contributes the count of smaller
    // values after it, in a base that shrinks from 9 to 1. For the goal the counts are eight ones
    // and a zero, so rank runs 1, 9, 64, 385, 1926, 7705, 23116, 46233 and stays at 46233.
    static std::size_t Rank(const TCells& Cells) {
        std::size_t rank = 0;
        for (int i = 0; i < 9; ++i) {
            rank = rank * (9 - i) +
                   static_cast<std::size_t>(std::count_if(Cells.begin() + i + 1, Cells.end(),
                                                          [&](int c) { return c < Cells[i]; }));
        }
        return rank;
    }

    std::vector<std::uint8_t> Distance;
};

TEST(Solver, FindsShortestSolutions) {
    const TDistances distances;
    // Checks the yardstick before it is used: half of the 362880 arrangements are solvable.
    ASSERT_EQ(distances.Solvable(), 181440u);
    std::vector<TCells> starts = {{8, 6, 7, 2, 5, 4, 3, 0, 1}, {6, 4, 7, 8, 5, 0, 3, 2, 1}};
    EXPECT_EQ(distances.Of(starts[0]), 31);
    EXPECT_EQ(distances.Of(starts[1]), 31);
    std::mt19937 random(181440);
    while (starts.size() < 3000 / SampleDivisor) {
        const TCells start = Shuffled(random);
        if (distances.Of(start)) {
            starts.push_back(start);
        }
    }
    for (const TCells& start : starts) {
        SCOPED_TRACE(testing::PrintToString(start));
        const TRun run = Solve(start, false);
        ASSERT_EQ(run.Status, 0);
        EXPECT_EQ(static_cast<int>(run.Solution.size()), std::max(*distances.Of(start), 1));
        ExpectWellFormedSolution(start, run.Solution);
    }
}

TEST(Solver, ReportsUnsolvableStarts) {
    std::mt19937 random(362880);
    const TDistances distances;
    for (int found = 0; found < 50 / SampleDivisor;) {
        const TCells start = Shuffled(random);
        if (distances.Of(start)) {
            continue;
        }
        ++found;
        const TRun run = Solve(start, false);
        EXPECT_EQ(run.Status, 1) << testing::PrintToString(start);
        EXPECT_TRUE(run.Solution.empty());
    }
}

class TSolverThread : public testing::Test {
protected:
    void WaitUntilQueued(int Count) { Wakes.WaitUntilQueued(Count); }

    std::vector<int> Seen;
    TProgress Progress;

    std::unique_ptr<TSolver> NewSolver(std::optional<TCells> Start, bool ShowProgress) {
        auto solver = std::make_unique<TSolver>();
        if (Start) {
            solver->SetStart(TMove(*Start));
        }
        if (ShowProgress) {
            Progress.Attach(*solver);
        }
        solver->OnTerminate = [this](TThread* Sender) {
            Seen.push_back(static_cast<TSolver*>(Sender)->Status);
        };
        return solver;
    }

private:
    TWakeCounter Wakes;
};

TEST_F(TSolverThread, DestroyedWithoutStartingRunsNoSearch) {
    auto solver = NewSolver(StartUp, true);
    solver.reset();
    // The handler runs even for a solver that never started, and reports 1.
    EXPECT_EQ(Seen, std::vector<int>{1});
    EXPECT_TRUE(Progress.Trace.empty());
}

// Before its thread runs the body, a break shows as a break, not as an unsolvable position.
TEST_F(TSolverThread, BrokenBeforeItsSearchBeganReportsABreak) {
    auto solver = NewSolver(StartUp, true);
    solver->Terminate();
    solver->Resume();
    solver->WaitFor();
    EXPECT_EQ(solver->Status.load(), 2);
    EXPECT_EQ(Seen, std::vector<int>{2});
    EXPECT_TRUE(Progress.Trace.empty());
    EXPECT_TRUE(solver->Solution.empty());
}

TEST_F(TSolverThread, StartedWithoutAPositionReportsNotSolved) {
    auto solver = NewSolver(std::nullopt, true);
    solver->Resume();
    solver->WaitFor();
    EXPECT_EQ(solver->Status.load(), 1);
    EXPECT_TRUE(solver->Solution.empty());
    EXPECT_TRUE(Progress.Trace.empty());
    EXPECT_EQ(Seen, std::vector<int>{1});
}

TEST_F(TSolverThread, DestroyedWhileWaitingInAProgressCallBreaks) {
    auto solver = NewSolver(StartUp, true);
    solver->Resume();
    // Holds here until the first progress call is waiting for this thread. Destroying the solver
    // then still carries out that call, which gives the one pair: the empty cell is in a corner,
    // so the start has 2 children.
    WaitUntilQueued(1);
    solver.reset();
    EXPECT_EQ(Progress.Trace, (TTrace{{2, 1}}));
    EXPECT_EQ(Seen, std::vector<int>{2});
}

TEST_F(TSolverThread, EndingASolvedSearchDiscardsItsResult) {
    auto solver = NewSolver(TCells{1, 2, 3, 4, 5, 6, 7, 0, 8}, false);
    solver->Resume();
    WaitUntilQueued(1); // the termination event: the search is over
    EXPECT_EQ(solver->Status.load(), 0);
    // Ending the thread before the handler has run turns the solved status 0 into 1, and the
    // handler sees only the 1. The second EndThread and the destructor must not run it again.
    solver->EndThread();
    solver->EndThread();
    EXPECT_EQ(Seen, std::vector<int>{1});
    EXPECT_EQ(solver->Status.load(), 1);
    solver.reset();
    EXPECT_EQ(Seen.size(), 1u);
}

TEST_F(TSolverThread, AFailingProgressCallEndsTheSearchAndStillReportsTheEnd) {
    auto solver = NewSolver(StartUp, true);
    // Thrown from the label's call on the first pair. WaitFor returns normally and the exception
    // is kept as the solver's FatalException, with status 1 instead of the 2 of a break.
    Progress.AfterPair = [] { throw std::runtime_error("label gone"); };
    solver->Resume();
    solver->WaitFor();
    EXPECT_TRUE(solver->FatalException());
    EXPECT_EQ(Seen, std::vector<int>{1});
    EXPECT_TRUE(solver->Solution.empty());
}

} // namespace
