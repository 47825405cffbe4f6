// Loading or building the process's pattern tables.
#include "patternstore.h"

TPatternStore& TPatternStore::Instance() {
    static TPatternStore store;
    return store;
}

TPatternStore::~TPatternStore() {
    Stop = true;
    if (Worker.joinable()) {
        Worker.join();
    }
}

void TPatternStore::Prepare(std::vector<std::string> Paths,
                            std::function<void(const std::string&)> Note) {
    TPatternStore& store = Instance();
    const std::lock_guard<std::mutex> hold(store.Lock);
    if (!store.Worker.joinable()) {
        store.Worker = std::thread(&TPatternStore::Run, &store, std::move(Paths), std::move(Note));
    }
}

void TPatternStore::Run(std::vector<std::string> Paths,
                        std::function<void(const std::string&)> Note) {
    std::optional<TPatternTables> tables;
    std::string from, reasons;
    for (const std::string& path : Paths) {
        std::string error;
        tables = TPatternTables::Load(path, error);
        if (tables) {
            from = "loaded from " + path;
            break;
        }
        reasons += (reasons.empty() ? "" : "; ") + error;
    }
    if (!tables) {
        if (Note) {
            Note((reasons.empty() ? std::string("no pattern table file given") : reasons) +
                 "; building the tables in memory");
        }
        tables = TPatternTables::Build(&Stop);
        from = "built in memory";
    }
    if (!tables) {
        return; // stopped at exit
    }
    const std::lock_guard<std::mutex> hold(Lock);
    Tables = std::make_unique<const TPatternTables>(std::move(*tables));
    From = from;
    Have = true;
    Done.notify_all();
}

bool TPatternStore::Ready() {
    return Instance().Have.load();
}

bool TPatternStore::WaitReady(std::chrono::milliseconds Wait) {
    TPatternStore& store = Instance();
    std::unique_lock<std::mutex> hold(store.Lock);
    return store.Done.wait_for(hold, Wait, [&] { return store.Tables != nullptr; });
}

const TPatternTables& TPatternStore::Get() {
    Prepare({});
    TPatternStore& store = Instance();
    std::unique_lock<std::mutex> hold(store.Lock);
    store.Done.wait(hold, [&] { return store.Tables != nullptr; });
    return *store.Tables;
}

std::string TPatternStore::Origin() {
    TPatternStore& store = Instance();
    const std::lock_guard<std::mutex> hold(store.Lock);
    return store.From;
}
