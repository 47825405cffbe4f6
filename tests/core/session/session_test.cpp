// The session driven as the window drives it, by a host of the test's own: posted work run by
// hand, timers ticked by hand, records kept in memory, and figures that come when the test lets
// them. Each case is deterministic: what happens between threads happens when the test says.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "boards.h"
#include "fewestsource.h"
#include "session.h"
#include "solvejob.h"
#include "thread.h"

namespace {

class TLabel final : public TCaption {
public:
    void SetCaption(const std::string& Text) override { Shown = Text; }
    std::string Shown;
};

class TFakeHost final : public THost {
public:
    TMilliseconds Now() override { return Clock; }
    void Changed() override { ++Changes; }
    void Post(std::function<void()> Work) override {
        const std::lock_guard<std::mutex> hold(Lock);
        Posted.push_back(std::move(Work));
    }
    void StartTimer(TTimer Timer) override { Running.insert(Timer); }
    void StopTimer(TTimer Timer) override { Running.erase(Timer); }
    void PrepareProgress(bool Bound) override {
        ProgressBound = Bound;
        Serving = false;
    }
    void ShowProgress() override { Serving = true; }
    void EndProgress() override { Serving = false; }
    TCaption* Counter(int Which) override { return Window ? &Labels[Which] : nullptr; }

    void Drop() {
        const std::lock_guard<std::mutex> hold(Lock);
        Posted.clear();
    }
    // Runs the work posted so far, and what it posts in turn; how many ran.
    int RunPosted() {
        int ran = 0;
        for (;;) {
            std::function<void()> work;
            {
                const std::lock_guard<std::mutex> hold(Lock);
                if (Posted.empty()) {
                    return ran;
                }
                work = std::move(Posted.front());
                Posted.pop_front();
            }
            work();
            ++ran;
        }
    }

    TMilliseconds Clock = 1000;
    int Changes = 0;
    std::set<TTimer> Running;
    bool Window = true;
    bool ProgressBound = false;
    bool Serving = false;
    TLabel Labels[2];

private:
    std::mutex Lock;
    std::deque<std::function<void()>> Posted;
};

// Figures the test hands out: none is known until the test lets it be.
struct THeld {
    std::mutex Lock;
    std::map<std::vector<int>, int> Known;
    std::function<void()> Found;

    static std::vector<int> Key(const TBoard& Board) {
        return {Board.Cells().begin(), Board.Cells().end()};
    }
    void Let(const TBoard& Board, int Moves) {
        {
            const std::lock_guard<std::mutex> hold(Lock);
            Known[Key(Board)] = Moves;
        }
        Found();
    }
};

class THeldFigures final : public TFigureSource {
public:
    explicit THeldFigures(THeld& Held) : Held(Held) {}
    void BuildTable() override {}
    void NewGame(const TBoard&) override {}
    void Show(const std::optional<TBoard>&) override {}
    std::optional<int> Known(const TBoard& Board) const override {
        const std::lock_guard<std::mutex> hold(Held.Lock);
        const auto found = Held.Known.find(THeld::Key(Board));
        return found == Held.Known.end() ? std::nullopt : std::optional(found->second);
    }
    void Learn(const TBoard&, const std::vector<int>&) override {}
    void Review(std::vector<TBoard>) override {}

private:
    THeld& Held;
};

class TSessionTest : public testing::Test {
public:
    void Open(int Width, bool HeldFigures = false) {
        TSessionSettings settings;
        settings.Width = Width;
        settings.PatternFiles = {MOSARO_PATTERN_FILE};
        settings.Seed = [] { return 7u; };
        Held.Known.clear();
        if (HeldFigures) {
            settings.Figures = [this](std::function<void()> Found) {
                Held.Found = std::move(Found);
                return std::make_unique<THeldFigures>(Held);
            };
        }
        Session = std::make_unique<TSession>(Host, std::move(settings));
        Session->Start(Host.Clock);
    }

    // Serves the solve's calls and the posted work until Done holds, or fails after a while.
    template <typename TDone> void Until(TDone Done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!Done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never came";
            TThread::CheckSynchronize();
            Host.RunPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The session goes, and what it posted goes with it, as a window's posted calls do.
    void End() {
        Session.reset();
        Host.Drop();
    }
    TView View() const { return Session->View(Host.Clock); }

    TFakeHost Host;
    THeld Held;
    std::unique_ptr<TSession> Session;
};

// The board one slide from the goal, and the cell whose slide wins.
TBoard OneAway(int Width) {
    return BlankAt(Width, Width * Width - 2);
}
int Winning(int Width) {
    return Width * Width - 1;
}

TEST_F(TSessionTest, NextMoveTakesOneStepAndSolvePlaysTheRestOnTheTimersTicks) {
    Open(3);
    const TBoard start = TBoard::FromCells(3, std::vector<int>{1, 2, 3, 4, 5, 6, 0, 7, 8}).value();
    Session->StartFrom(start, ShuffleLevel, Host.Clock);
    Session->NextMove(Host.Clock);
    EXPECT_EQ(View().Status.Kind, TStatusKind::PleaseWait);
    Until([&] { return View().Status.Kind == TStatusKind::Step; });
    EXPECT_EQ(View().Status.Count, 1);
    EXPECT_EQ(View().Status.Steps, 2);
    EXPECT_EQ(Session->Game().Hints(), 1) << "the pending command was Next Move: one hint";
    EXPECT_FALSE(Host.Running.contains(TTimer::Playback));

    const TSolveJob* solved = Session->CurrentSolve();
    Session->Solve(Host.Clock);
    EXPECT_EQ(Session->CurrentSolve(), solved) << "the solution at hand plays, found once";
    ASSERT_TRUE(Host.Running.contains(TTimer::Playback));
    Session->Tick(TTimer::Playback, Host.Clock);
    EXPECT_TRUE(Session->Game().IsGoal());
    EXPECT_FALSE(Host.Running.contains(TTimer::Playback)) << "the last step stops the playback";
    EXPECT_EQ(View().Status.Count, 2);
    EXPECT_TRUE(View().Enabled.NewGame);
}

// An answer for a board the player has moved on from is nobody's: a 3x3 solve's end that comes
// after a slide leaves the slide's board, and a larger board's search is broken at the slide.
TEST_F(TSessionTest, ASolveForABoardThatHasChangedSinceIsDropped) {
    for (const int width : {3, 4}) {
        SCOPED_TRACE(width);
        Open(width);
        Until([&] { return width == 3 || View().Status.Kind != TStatusKind::PleaseWait; });
        const TBoard start = BlankAt(width, width * width - 1 - width);
        Session->StartFrom(start, ShuffleLevel, Host.Clock);
        Session->Solve(Host.Clock);
        ASSERT_FALSE(View().Enabled.NewGame);
        // Until the end's call is served, the 3x3 solve's answer has not been taken.
        Session->Arrow(TArrow::Right, Host.Clock);
        const TBoard moved = Session->Game().Board();
        ASSERT_NE(moved, start);
        if (width == 4) {
            EXPECT_TRUE(View().Enabled.NewGame) << "the commands come back at the slide";
        }
        Until([&] { return Session->CurrentSolve()->Finished() && View().Enabled.NewGame; });
        Host.RunPosted();
        EXPECT_FALSE(Session->SolutionReady());
        EXPECT_FALSE(Host.Running.contains(TTimer::Playback));
        EXPECT_EQ(Session->Game().Board(), moved);
        EXPECT_EQ(View().Status.Kind, TStatusKind::Moves);
        EXPECT_EQ(View().Status.Count, 1);
        End();
    }
}

// A 4x4 win is measured by its start's fewest moves, whichever comes first: the figure or the
// win. A win that the next game or the end overtakes is counted, with nothing to compare it by.
TEST_F(TSessionTest, AWinWaitsForItsStartsFigureInEitherOrder) {
    enum class TOrder { FigureFirst, WinFirst, NewGameFirst, CloseFirst };
    for (const TOrder order :
         {TOrder::FigureFirst, TOrder::WinFirst, TOrder::NewGameFirst, TOrder::CloseFirst}) {
        SCOPED_TRACE(static_cast<int>(order));
        Open(4, true);
        const TBoard start = OneAway(4);
        Session->StartFrom(start, ShuffleLevel, Host.Clock);
        if (order == TOrder::FigureFirst) {
            Held.Let(start, 1);
            Host.RunPosted();
        }
        Session->Click(Winning(4), Host.Clock);
        ASSERT_TRUE(Session->Game().Won());
        const std::optional<TResult> bestBefore = Session->Records().At(ShuffleLevel).Best;
        switch (order) {
        case TOrder::FigureFirst:
            EXPECT_EQ(Session->Records().At(ShuffleLevel).Won, 1);
            break;
        case TOrder::WinFirst:
            EXPECT_EQ(Session->Records().At(ShuffleLevel).Won, 0) << "the records wait";
            ASSERT_TRUE(View().Win.has_value());
            EXPECT_FALSE(View().Win->Optimum.has_value());
            Held.Let(start, 1);
            Host.RunPosted();
            ASSERT_TRUE(View().Win.has_value());
            EXPECT_EQ(View().Win->Optimum, 1) << "the line takes the figure as it comes";
            break;
        case TOrder::NewGameFirst:
            Session->NewGame(Host.Clock);
            break;
        case TOrder::CloseFirst:
            EXPECT_TRUE(Session->Close());
            break;
        }
        const TLevelRecord record = Session->Records().At(ShuffleLevel);
        EXPECT_EQ(record.Won, 1) << "the win is counted once, whatever came first";
        const bool compared = order == TOrder::FigureFirst || order == TOrder::WinFirst;
        ASSERT_EQ(record.Best.has_value(), compared);
        if (compared) {
            EXPECT_EQ(record.Best->Over, 0);
        }
        EXPECT_FALSE(bestBefore && !compared);
        // A figure that comes after the game has gone changes nothing more.
        Held.Let(start, 1);
        Host.RunPosted();
        EXPECT_EQ(Session->Records().At(ShuffleLevel).Won, 1);
        End();
    }
}

// Closing during a long search ends it: the search is broken, nothing comes of its end, and
// the session goes with its threads.
TEST_F(TSessionTest, CloseDuringASearchEndsIt) {
    Open(4);
    Until([&] { return View().Status.Kind != TStatusKind::PleaseWait; });
    const TBoard longest =
        TBoard::FromCells(4, std::vector<int>{0, 12, 9, 13, 15, 11, 10, 14, 3, 7, 2, 5, 4, 8, 6, 1})
            .value();
    Session->StartFrom(longest, ShuffleLevel, Host.Clock);
    Session->Solve(Host.Clock);
    ASSERT_TRUE(Host.Serving) << "the progress window serves the solve";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(Session->CurrentSolve()->Finished());
    EXPECT_TRUE(Session->Close());
    EXPECT_EQ(Session->CurrentSolve(), nullptr) << "the search's thread has ended";
    EXPECT_FALSE(Host.Running.contains(TTimer::Playback));
    const std::uint64_t changes = static_cast<std::uint64_t>(Host.Changes);
    Host.RunPosted();
    Session->Solve(Host.Clock);
    EXPECT_EQ(Session->CurrentSolve(), nullptr) << "no command acts once closed";
    EXPECT_EQ(static_cast<std::uint64_t>(Host.Changes), changes) << "nothing came of its end";
    End();
}

} // namespace
