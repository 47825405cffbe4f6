// The 3x3 engine and the larger boards' search behind the one solving interface.
#include "solvejob.h"

#include "boardsolver.h"
#include "enginecells.h"
#include "solver.h"

namespace {

// Puts two solvers that run on threads of their own behind one interface, with For choosing by
// width. Start sets the end handler and resumes the thread; once the search is over, Outcome,
// Steps and Cells translate what the solver holds. The 3x3 engine pushes its progress to captions,
// while the larger boards' search leaves counters to be read. Destroying either job stops its
// search and waits for the thread.
class TEngineJob final : public TSolveJob {
public:
    // ToEngineCells throws for any board not 3 wide, before a thread is started.
    explicit TEngineJob(const TBoard& Start) : First(Start), Solver(std::make_unique<TSolver>()) {
        Solver->SetStart(TMove(ToEngineCells(Start)));
    }
    ~TEngineJob() override { Solver->EndThread(); }

    bool Polled() const override { return false; }
    void Start(TCaption* Evaluated, TCaption* Second, std::function<void()> Ended) override {
        // The handler is set before Resume, since the thread could otherwise end with nobody to
        // tell.
        Solver->OnTerminate = [Ended = std::move(Ended)](TThread*) { Ended(); };
        // With either caption missing, the engine skips its call to the main thread after each
        // expansion.
        Solver->ShowProgress = Evaluated != nullptr && Second != nullptr;
        Solver->EvaluatedLabel = Evaluated;
        Solver->ToGoLabel = Second;
        Solver->Resume();
    }
    void Break() override {
        if (!Solver->Terminated()) {
            Solver->Terminate();
        }
    }
    bool Breaking() const override { return Solver->Terminated(); }
    bool Finished() const override { return Solver->Finished(); }
    // EndThread also requests termination, so an Outcome read afterwards is Broken even if a
    // solution had been reached, unless the search failed.
    void End() override { Solver->EndThread(); }
    const TSearchProgress* Counters() const override { return nullptr; }

    TSolveOutcome Outcome() const override {
        // The search died (out of memory, say): that says nothing of whether it can be solved.
        if (Solver->FatalException()) {
            return TSolveOutcome::Failed;
        }
        // A break that came after the search's last look at the request is a break all the same.
        const int status = Solver->Terminated() ? 2 : Solver->Status.load();
        return status == 0   ? TSolveOutcome::Solved
               : status == 1 ? TSolveOutcome::Unsolvable
                             : TSolveOutcome::Broken;
    }
    // The engine's Solution leaves out the start, except that a start already at the goal gives
    // that one board.
    std::vector<TBoard> Steps() const override {
        std::vector<TBoard> steps;
        for (const auto& step : Solver->Solution) {
            steps.push_back(FromEngineCells(step->Cells));
        }
        return steps;
    }
    std::vector<int> Cells() const override {
        // Each step's empty cell is where its tile came from; a goal start's one step is itself.
        std::vector<int> cells;
        // Comparison begins with the start, which Steps does not supply; without it the first
        // slide would be lost or misjudged.
        TBoard board = First;
        for (const TBoard& step : Steps()) {
            if (step != board) {
                cells.push_back(step.Blank());
                board = step;
            }
        }
        return cells;
    }
    // This holds whatever the outcome, so it has meaning only beside Solved.
    bool Proved() const override { return true; }
    const TSolver* Engine() const override { return Solver.get(); }

private:
    const TBoard First;
    std::unique_ptr<TSolver> Solver;
};

class TSearchJob final : public TSolveJob {
public:
    TSearchJob(const TBoard& Start, int Threads)
        : Solver(std::make_unique<TBoardSolver>(Start, Threads)) {}
    ~TSearchJob() override { End(); }

    bool Polled() const override { return true; }
    void Start(TCaption*, TCaption*, std::function<void()> Ended) override {
        Solver->OnTerminate = [Ended = std::move(Ended)](TThread*) { Ended(); };
        Solver->Resume();
    }
    void Break() override { Solver->Break(); }
    bool Breaking() const override { return Solver->Terminated(); }
    bool Finished() const override { return Solver->Finished(); }
    void End() override {
        // The break comes first, as waiting alone would last as long as the rest of the search.
        Solver->Break();
        Solver->WaitFor();
    }
    const TSearchProgress* Counters() const override { return &Solver->Progress(); }
    std::uint64_t Evaluated() const override { return Solver->Result().Nodes; }

    TSolveOutcome Outcome() const override {
        if (Solver->FatalException()) {
            return TSolveOutcome::Failed;
        }
        // Malformed and OverLimit have no outcome of their own here and fall to Failed.
        switch (Solver->Result().Status) {
        case TSearchStatus::Solved:
            return TSolveOutcome::Solved;
        case TSearchStatus::Unsolvable:
            return TSolveOutcome::Unsolvable;
        case TSearchStatus::Broken:
            return TSolveOutcome::Broken;
        default:
            return TSolveOutcome::Failed;
        }
    }
    std::vector<TBoard> Steps() const override {
        // A search without a solution yields no boards, so a playback has nothing to show.
        return Outcome() == TSolveOutcome::Solved ? Solver->Steps() : std::vector<TBoard>();
    }
    std::vector<int> Cells() const override { return Solver->Result().Cells; }
    bool Proved() const override { return Solver->Result().Proved; }
    const TBoardSolver* Search() const override { return Solver.get(); }

private:
    std::unique_ptr<TBoardSolver> Solver;
};

} // namespace

std::unique_ptr<TSolveJob> TSolveJob::For(const TBoard& Start, int Threads) {
    if (Start.Width() == 3) {
        return std::make_unique<TEngineJob>(Start);
    }
    return std::make_unique<TSearchJob>(Start, Threads);
}
