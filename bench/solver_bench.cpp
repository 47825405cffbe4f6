// Timings and peak heap of the solver's search, beside the plain-list search it replaces.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>

#include "reference_solver.h"
#include "solver.h"

namespace {

// Heap bytes in use and their high-water mark, kept by the replaced operator new below. A
// search allocates everything it holds through new, so the mark over one search is its peak.
std::atomic<std::size_t> HeapInUse{0};
std::atomic<std::size_t> HeapPeak{0};

void* Allocate(std::size_t Size) {
    void* block = std::malloc(Size == 0 ? 1 : Size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t inUse = HeapInUse += malloc_usable_size(block);
    std::size_t peak = HeapPeak.load();
    while (inUse > peak && !HeapPeak.compare_exchange_weak(peak, inUse)) {
    }
    return block;
}

void Release(void* Block) {
    if (Block != nullptr) {
        HeapInUse -= malloc_usable_size(Block);
        std::free(Block);
    }
}

} // namespace

void* operator new(std::size_t Size) {
    return Allocate(Size);
}
void* operator new[](std::size_t Size) {
    return Allocate(Size);
}
void operator delete(void* Block) noexcept {
    Release(Block);
}
void operator delete[](void* Block) noexcept {
    Release(Block);
}
void operator delete(void* Block, std::size_t) noexcept {
    Release(Block);
}
void operator delete[](void* Block, std::size_t) noexcept {
    Release(Block);
}

namespace {

struct TStart {
    const char* Name;
    TCells Cells;
};

const TStart Starts[] = {
    {"start-up 8 7 6 5 4 3 2 1 0", {8, 7, 6, 5, 4, 3, 2, 1, 0}},
    {"31 moves 8 6 7 2 5 4 3 0 1", {8, 6, 7, 2, 5, 4, 3, 0, 1}},
    {"31 moves 6 4 7 8 5 0 3 2 1", {6, 4, 7, 8, 5, 0, 3, 2, 1}},
    {"unsolvable 8 7 6 5 4 3 1 2 0", {8, 7, 6, 5, 4, 3, 1, 2, 0}},
};

class TCountingLabel final : public TCaption {
public:
    void SetCaption(const std::string& Text) override { Caption = Text; }
    std::string Caption;
};

// Stands in for the GUI's event loop: the wake hook posts, the loop drains. It lives as long as
// the program, since a worker may still be calling the hook after its last call has run.
class TEventLoop {
public:
    static TEventLoop& Instance() {
        static TEventLoop loop;
        return loop;
    }

    TEventLoop() {
        TThread::SetWakeHook([this] {
            std::lock_guard<std::mutex> held(Lock);
            Posted = true;
            Changed.notify_one();
        });
    }

    void RunUntil(const std::atomic<bool>& Done) {
        while (!Done) {
            std::unique_lock<std::mutex> held(Lock);
            Changed.wait(held, [this] { return Posted; });
            Posted = false;
            held.unlock();
            TThread::CheckSynchronize();
        }
    }

private:
    std::mutex Lock;
    std::condition_variable Changed;
    bool Posted = false;
};

// One whole solve as the main window runs it; returns the last evaluated count when shown.
std::string SolveOnce(const TCells& Cells, bool ShowProgress) {
    TCountingLabel toGo;
    TCountingLabel evaluated;
    std::atomic<bool> ended{false};
    TSolver solver;
    solver.SetStart(TMove(Cells));
    solver.ShowProgress = ShowProgress;
    solver.ToGoLabel = &toGo;
    solver.EvaluatedLabel = &evaluated;
    solver.OnTerminate = [&](TThread*) { ended = true; };
    solver.Resume();
    if (ShowProgress) {
        TEventLoop::Instance().RunUntil(ended);
    }
    solver.WaitFor();
    benchmark::DoNotOptimize(solver.Solution.data());
    return evaluated.Caption;
}

// CPU seconds of the whole process, both threads: unlike the wall clock, it hardly grows when
// other programs share the cores.
double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& Time) { return Time.tv_sec + Time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Describe(benchmark::State& State, const TStart& Start, double ProcessCpu) {
    State.counters["process_cpu_ms"] = ProcessCpu * 1000 / static_cast<double>(State.iterations());
    State.SetLabel(Start.Name);
    State.counters["expansions"] = std::stod(SolveOnce(Start.Cells, true));
    const std::size_t before = HeapPeak = HeapInUse.load();
    SolveOnce(Start.Cells, false);
    State.counters["peak_heap_MB"] = static_cast<double>(HeapPeak - before) / (1024 * 1024);
}

void TimeSolves(benchmark::State& State, bool ShowProgress) {
    const TStart& start = Starts[State.range(0)];
    const double cpu = ProcessSeconds();
    for (auto _ : State) {
        SolveOnce(start.Cells, ShowProgress);
    }
    Describe(State, start, ProcessSeconds() - cpu);
}

void BM_Solver(benchmark::State& State) {
    TimeSolves(State, false);
}

void BM_SolverWithProgress(benchmark::State& State) {
    TimeSolves(State, true);
}

void BM_PlainListSearch(benchmark::State& State) {
    const TStart& start = Starts[State.range(0)];
    for (auto _ : State) {
        benchmark::DoNotOptimize(TReferenceSolver::Solve(TMove(start.Cells)).Solution.data());
    }
    State.SetLabel(start.Name);
}

} // namespace

// The searches run on their own thread: wall-clock time is what the user waits.
BENCHMARK(BM_Solver)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK(BM_SolverWithProgress)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK(BM_PlainListSearch)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

int main(int argc, char** argv) {
    TEventLoop::Instance();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
