// Loading or building the process's pattern tables.
#include "patternstore.h"

#include <optional>

// Runs one background thread that fills the shared state with tables and lets callers poll or
// block for them. Prepare starts Run, which calls Work to try the files and then build. Work
// publishes the result under Lock and signals Done, which wakes Get and WaitReady. The destructor
// uses the same lock and signal to wait for Ended.
TPatternStore& TPatternStore::Instance() {
    static TPatternStore store;
    return store;
}

TPatternStore::~TPatternStore() {
    // Set before taking Lock, since Work reads it without the lock between steps.
    Shared->Stop = true;
    std::unique_lock<std::mutex> hold(Shared->Lock);
    if (!Worker.joinable()) {
        return;
    }
    // Done is also signalled when the tables arrive, so the predicate tests Ended; a thread that
    // has already finished ends the wait at once.
    const bool ended = Shared->Done.wait_for(hold, ExitWait, [&] { return Shared->Ended; });
    hold.unlock();
    // A thread stuck in input keeps its share of the state and ends with the process.
    if (ended) {
        Worker.join();
    } else {
        Worker.detach();
    }
}

void TPatternStore::Prepare(std::vector<std::string> Paths,
                            std::function<void(const std::string&)> Note) {
    TPatternStore& store = Instance();
    const std::lock_guard<std::mutex> hold(store.Shared->Lock);
    // A finished thread stays joinable until joined, so later calls, including the one in Get,
    // start nothing.
    if (!store.Worker.joinable()) {
        store.Worker =
            std::thread(&TPatternStore::Run, store.Shared, std::move(Paths), std::move(Note));
    }
}

void TPatternStore::Run(const std::shared_ptr<TShared>& Shared, std::vector<std::string> Paths,
                        std::function<void(const std::string&)> Note) {
    Work(*Shared, Paths, Note);
    const std::lock_guard<std::mutex> hold(Shared->Lock);
    // Set even when Work returned with no tables, or the destructor would wait out ExitWait.
    Shared->Ended = true;
    Shared->Done.notify_all();
}

void TPatternStore::Work(TShared& Shared, const std::vector<std::string>& Paths,
                         const std::function<void(const std::string&)>& Note) {
    std::optional<TPatternTables> tables;
    std::string from, reasons;
    for (const std::string& path : Paths) {
        if (Shared.Stop) {
            return;
        }
        std::string error;
        tables = TPatternTables::Load(path, error);
        if (tables) {
            from = "loaded from " + path;
            break;
        }
        // Two failed files give "first error; second error".
        reasons += (reasons.empty() ? "" : "; ") + error;
    }
    if (!tables && !Shared.Stop) {
        if (Note) {
            Note((reasons.empty() ? std::string("no pattern table file given") : reasons) +
                 "; building the tables in memory");
        }
        tables = TPatternTables::Build(&Shared.Stop);
        from = "built in memory";
    }
    if (!tables) {
        return; // stopped at exit
    }
    const std::lock_guard<std::mutex> hold(Shared.Lock);
    Shared.Tables = std::make_unique<const TPatternTables>(std::move(*tables));
    Shared.From = from;
    // Stored after Tables, so a true Ready, which takes no lock, means they are there.
    Shared.Have = true;
    Shared.Done.notify_all();
}

bool TPatternStore::Ready() {
    return Instance().Shared->Have.load();
}

bool TPatternStore::WaitReady(std::chrono::milliseconds Wait) {
    TShared& shared = *Instance().Shared;
    std::unique_lock<std::mutex> hold(shared.Lock);
    return shared.Done.wait_for(hold, Wait, [&] { return shared.Tables != nullptr; });
}

const TPatternTables& TPatternStore::Get() {
    Prepare({});
    TShared& shared = *Instance().Shared;
    std::unique_lock<std::mutex> hold(shared.Lock);
    shared.Done.wait(hold, [&] { return shared.Tables != nullptr; });
    // The reference outlives the lock because Tables is written only once.
    return *shared.Tables;
}

std::string TPatternStore::Origin() {
    TShared& shared = *Instance().Shared;
    const std::lock_guard<std::mutex> hold(shared.Lock);
    return shared.From;
}
