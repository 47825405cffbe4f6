// The process's 4x4 pattern tables, loaded or built once on a thread of their own.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pattern.h"

// The process's pattern tables: loaded from the first file of a list that reads well, otherwise
// built in memory (the generator's own code, about 15 s). Loading and building run on a thread of
// the store's own, so nobody waits unless they ask for the tables. At exit a build in progress is
// stopped; the exit waits for the thread a moment (ExitWait) and no longer, since a read from a
// hung mount may never return.
class TPatternStore final {
public:
    static constexpr std::chrono::milliseconds ExitWait{250};

    // Starts loading from Paths, in order; if none reads well, Note (called on the store's thread,
    // may be empty) hears why, and the build starts. Only the first call does anything.
    static void Prepare(std::vector<std::string> Paths,
                        std::function<void(const std::string&)> Note = {});
    // The tables are there: Get answers at once.
    static bool Ready();
    // Waits up to Wait for the tables (Prepare must have been called); true once they are there.
    static bool WaitReady(std::chrono::milliseconds Wait);
    // The tables, waiting for them if need be (Prepare with no files if it was never called).
    static const TPatternTables& Get();
    // "loaded from PATH" or "built in memory", once Ready; empty before.
    static std::string Origin();

private:
    // What the store's thread works on, shared with it: a thread left behind at exit never
    // touches a store that is gone.
    struct TShared {
        std::mutex Lock;
        std::condition_variable Done;
        std::unique_ptr<const TPatternTables>
            Tables;                    // written once by the store's thread, under Lock
        std::string From;              // the same
        bool Ended = false;            // the same, when its work is over
        std::atomic<bool> Stop{false}; // set by the destructor
        std::atomic<bool> Have{false}; // set by the store's thread once Tables is there
    };

    TPatternStore() = default;
    ~TPatternStore();
    static TPatternStore& Instance();
    static void Run(const std::shared_ptr<TShared>& Shared, std::vector<std::string> Paths,
                    std::function<void(const std::string&)> Note);
    static void Work(TShared& Shared, const std::vector<std::string>& Paths,
                     const std::function<void(const std::string&)>& Note);

    const std::shared_ptr<TShared> Shared = std::make_shared<TShared>();
    std::thread Worker; // started by the first Prepare, under Shared->Lock
};
