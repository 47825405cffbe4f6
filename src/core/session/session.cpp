// The session: the player's commands, the solve and its playback, the figures, the win and the
// records, in the order the window has always taken them.
#include "session.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>
#include <stop_token>
#include <thread>
#include <utility>

#include "distance.h"
#include "fewestsource.h"
#include "jobqueue.h"
#include "patternstore.h"
#include "solvejob.h"
#include "solver4.h"
#include "startdraw.h"

namespace {

constexpr TCells FirstPosition = {8, 7, 6, 5, 4, 3, 2, 1, 0};

// A records file kept in memory, for a session given none.
class TMemoryStore final : public TSharedFile {
public:
    TRead Read(std::string& Text, std::size_t Most) override {
        if (!Written) {
            return TRead::Missing;
        }
        if (Kept.size() > Most) {
            return TRead::Unreadable;
        }
        Text = Kept;
        return TRead::Read;
    }
    bool Lock() override { return true; }
    void Unlock() override {}
    bool Write(const std::string& Text) override {
        Kept = Text;
        Written = true;
        return true;
    }

private:
    std::string Kept;
    bool Written = false;
};

// The session's figures as the review reads them.
class TSourceFigures final : public TKnownFigures {
public:
    explicit TSourceFigures(const TFigureSource& Source) : Source(Source) {}
    std::optional<int> Fewest(const TBoard& Board) const override { return Source.Known(Board); }

private:
    const TFigureSource& Source;
};

} // namespace

// How the session's threads and jobs reach the host: cut at the end, so that a job that
// outlives the session (a file on a hung disk) posts nothing into a window that has gone.
struct TSession::TPoster {
    std::mutex Lock;
    THost* Host;
    explicit TPoster(THost& Host) : Host(&Host) {}
    void Post(std::function<void()> Work) {
        const std::lock_guard<std::mutex> hold(Lock);
        if (Host != nullptr) {
            Host->Post(std::move(Work));
        }
    }
    void Cut() {
        const std::lock_guard<std::mutex> hold(Lock);
        Host = nullptr;
    }
};

// Waits on a thread of its own for the pattern tables, and says when they are there.
class TTablesWatch final {
public:
    explicit TTablesWatch(std::function<void()> Ready)
        : Worker([Ready = std::move(Ready)](std::stop_token Stop) {
              while (!Stop.stop_requested()) {
                  if (TPatternStore::WaitReady(std::chrono::milliseconds(50))) {
                      Ready();
                      return;
                  }
              }
          }) {}

private:
    std::jthread Worker;
};

TSession::TSession(THost& Host, TSessionSettings Settings)
    : Host(Host), Settings(std::move(Settings)), Poster(std::make_shared<TPoster>(Host)),
      Disk(std::make_unique<TJobQueue>()) {
    Level = std::clamp(this->Settings.Level, ShuffleLevel, MaxLevels - 1);
    if (this->Settings.SearchThreads <= 0) {
        this->Settings.SearchThreads = ::SearchThreads();
    }
    ShowFewestOn = this->Settings.ShowFewest;
    ShowProgressOn = this->Settings.ShowProgress;
    if (!this->Settings.RecordsStore) {
        this->Settings.RecordsStore = [](int) { return std::make_unique<TMemoryStore>(); };
    }
    if (!this->Settings.HistoryFile) {
        this->Settings.HistoryFile = [] { return std::make_unique<TMemoryStore>(); };
    }
    GamesFile = std::make_shared<TKeptFile>(
        this->Settings.GamesFile ? this->Settings.GamesFile() : std::make_unique<TMemoryStore>());
    if (!this->Settings.WallClock) {
        this->Settings.WallClock = [] {
            return static_cast<TWallTime>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count());
        };
    }
    Drawer = std::make_unique<TStartDrawer>([this] { Poster->Post([this] { StartDrawn(); }); });
    std::function<void()> found = [this] { Poster->Post([this] { FewestFound(); }); };
    Fewest = this->Settings.Figures ? this->Settings.Figures(std::move(found))
                                    : std::make_unique<TFewestSource>(std::move(found));
}

TSession::~TSession() {
    Closed = true;
    Poster->Cut();
    FreeSolve();
    TablesWatch.reset();
    Drawer.reset();
    Fewest.reset();
    Disk.reset();
}

std::uint32_t TSession::Seed() const {
    if (Settings.Seed) {
        return Settings.Seed();
    }
    // A fresh seed for every game, from the finest clock at hand.
    return static_cast<std::uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void TSession::Start(TMilliseconds Now) {
    Play.NewGame(FromEngineCells(FirstPosition));
    OnTiles = Play.Board();
    // Start-up opens on the size last chosen, the 3x3 board if none ever was.
    const int width = Settings.Width;
    if (width != 3 && width >= TBoard::MinWidth && width <= TBoard::MaxWidth) {
        Play.NewGame(TBoard::Goal(width));
        OnTiles = Play.Board();
    }
    NewGame(Now);
    Ready = false;
    Fresh = true;
    // The tables take tens of milliseconds of a core: they wait a moment, until the window is on
    // screen, so that they never compete with its first paint.
    Host.StartTimer(TTimer::Warmup);
    // The games kept from the last run come off the disk's thread: the one of the size on show
    // takes the place of the new game, unless the player has begun meanwhile.
    if (Settings.KeepGames) {
        const std::shared_ptr<TKeptFile> file = GamesFile;
        const std::shared_ptr<TPoster> poster = Poster;
        Disk->Add([file, poster, this] {
            TKeptGames games = file->Load();
            poster->Post([this, games = std::move(games)] { GamesLoaded(games); });
        });
    }
}

void TSession::GamesLoaded(const TKeptGames& Games) {
    if (Closed || !Settings.KeepGames) {
        return;
    }
    Say(TKeptFileKind::Games, GamesFile->Troubles());
    for (const auto& [width, game] : Games.ByWidth) {
        if (width == Play.Width() && Fresh) {
            Drawer->Cancel();
            DrawPending = false;
            TakeUp(game, Host.Now());
        } else if (width != Play.Width() && !Kept.contains(width)) {
            Kept.emplace(width, game);
        }
    }
    Host.Changed();
}

// A game put away, taken up again where it stood; false if it cannot be, and nothing changed.
bool TSession::TakeUp(const TKeptGame& Game, TMilliseconds Now) {
    if (WinWaits) {
        KeepWin();
    }
    if (!Play.Resume(Game, Now)) {
        return false;
    }
    KnownPath.clear();
    WinWaits = false;
    Fewest->NewGame(Play.Start());
    TakeOptimum(false);
    Slid(Now);
    BoardChanged(Now);
    return true;
}

// The game has changed: the unfinished games are written a moment later, so that no slide
// waits for the disk and a burst of slides costs one write.
void TSession::Changed() {
    if (!Settings.KeepGames || Closed || KeepTimerRunning) {
        return;
    }
    KeepTimerRunning = true;
    Host.StartTimer(TTimer::Keep);
}

// Every size's unfinished game as it stands: a won game is none.
TKeptGames TSession::Unfinished(TMilliseconds Now) const {
    TKeptGames games;
    games.ByWidth = Kept;
    if (Play.Won()) {
        games.ByWidth.erase(Play.Width());
    } else {
        games.ByWidth.insert_or_assign(Play.Width(), Play.Keep(Now));
    }
    return games;
}

void TSession::SaveGames(TMilliseconds Now) {
    const std::shared_ptr<TKeptFile> file = GamesFile;
    const std::shared_ptr<TPoster> poster = Poster;
    TKeptGames games = Settings.KeepGames ? Unfinished(Now) : TKeptGames();
    Disk->Add([file, poster, this, games = std::move(games)] {
        file->Save(games);
        poster->Post([this] {
            if (!Closed) {
                Say(TKeptFileKind::Games, GamesFile->Troubles());
                Host.Changed();
            }
        });
    });
}

void TSession::SetKeepGames(bool Keep, TMilliseconds Now) {
    Settings.KeepGames = Keep;
    if (!Keep) {
        // Off, nothing is kept: not even what the file held.
        Kept.clear();
        SaveGames(Now);
        return;
    }
    Changed();
}

bool TSession::EnterPosition(std::string_view Text, TMilliseconds Now) {
    if (Closed || !ControlsOn) {
        return false;
    }
    const TParsedPosition parsed = ParsePosition(Text);
    if (!parsed.Board) {
        Refused = TRefusal{parsed.Error, std::nullopt};
        return false;
    }
    if (const std::optional<TUnsolvable> why = WhyUnsolvable(*parsed.Board)) {
        Refused = TRefusal{std::nullopt, why};
        return false;
    }
    return StartPosition(*parsed.Board, Now);
}

// The larger boards' tables: loaded, or built where no sound file is found, on the store's own
// thread. Only the first call does anything.
void TSession::Prepare() {
    if (Prepared) {
        return;
    }
    Prepared = true;
    const std::shared_ptr<TPoster> poster = Poster;
    TPatternStore::Prepare(Settings.PatternFiles,
                           [poster, this, note = Settings.TablesNote](const std::string& Note) {
                               // Posted before it is told: whoever hears the note finds the
                               // session's word on its way.
                               poster->Post([this] { TablesBuilt(); });
                               if (note) {
                                   note(Note);
                               }
                           });
    TablesWatch =
        std::make_unique<TTablesWatch>([poster, this] { poster->Post([this] { TablesReady(); }); });
}

// No sound table file: the tables are built in memory, which takes seconds. A level's game that
// waits for them starts as the even draw and says why; a search that waits says so.
void TSession::TablesBuilt() {
    TablesBuilding = true;
    if (Closed) {
        return;
    }
    if (DrawPending && Play.Width() == 4) {
        Drawer->Cancel();
        DrawPending = false;
        std::mt19937 generator(Seed());
        StartGame(NewBoard(4, ShuffleLevel, Play.Board(), generator), ShuffleLevel, nullptr);
        Status = TStatus{TStatusKind::EvenDraw};
    }
    if (Solving && Job && Job->Polled() && Status.Kind == TStatusKind::PleaseWait) {
        Status = TStatus{TStatusKind::BuildingTables};
    }
    Host.Changed();
}

void TSession::TablesReady() {
    if (Closed) {
        return;
    }
    if (Status.Kind == TStatusKind::EvenDraw) {
        ShowGame(Host.Now());
    }
    Host.Changed();
}

int TSession::GameLevel() const {
    return Offer(Play.Width()).HasLevels() ? Level : ShuffleLevel;
}

void TSession::NewGame(TMilliseconds Now) {
    if (Closed) {
        return;
    }
    Acted();
    const std::uint32_t seed = Seed();
    const int level = GameLevel();
    const int width = Play.Width();
    Drawer->Cancel();
    DrawPending = false;
    if (width == 4 && level != ShuffleLevel) {
        // A 4x4 level's start is found by the solver on the tables: drawn on a thread of its own,
        // and where the tables must be built first, the game starts as the even draw, said.
        Prepare();
        if (TablesBuilding && !TPatternStore::Ready()) {
            std::mt19937 generator(seed);
            StartGame(NewBoard(4, ShuffleLevel, Play.Board(), generator), ShuffleLevel, nullptr);
            Status = TStatus{TStatusKind::EvenDraw};
            return;
        }
        Draw(width, level, seed);
        return;
    }
    if (width == 3 && level != ShuffleLevel && !TDistanceTable::Ready()) {
        // The 3x3 level's draw needs the distance table, built in tens of milliseconds.
        Draw(width, level, seed);
        return;
    }
    std::mt19937 generator(seed);
    StartGame(NewBoard(width, level, Play.Board(), generator), level, nullptr);
    (void)Now;
}

void TSession::Draw(int Width, int Level, std::uint32_t Seed) {
    DrawPending = true;
    Drawer->Draw(Width, Level, Seed, ++DrawTicket);
    Status = TStatus{TStatusKind::PleaseWait};
}

// A start drawn on the drawer's thread: the game begins there, unless another was asked for.
void TSession::StartDrawn() {
    if (Closed || !DrawPending) {
        return;
    }
    const std::optional<TDrawnStart> start = Drawer->Take();
    if (!start || start->Ticket != DrawTicket) {
        return;
    }
    DrawPending = false;
    StartGame(start->Board, start->Level, start->Solution.empty() ? nullptr : &start->Solution);
    Host.Changed();
}

bool TSession::ChooseWidth(int Width, TMilliseconds Now) {
    // As New Game: not while it cannot start one.
    if (Closed || !ControlsOn || Width < TBoard::MinWidth || Width > TBoard::MaxWidth) {
        return false;
    }
    Acted();
    if (Width != Play.Width()) {
        // The game of the size left is kept for its return, unless it was won.
        if (Settings.KeepGames && !Play.Won()) {
            Kept.insert_or_assign(Play.Width(), Play.Keep(Now));
        } else {
            Kept.erase(Play.Width());
        }
        // The new size's tiles first: the game's board of the old size is drawn no more.
        Play.NewGame(TBoard::Goal(Width));
        OnTiles = Play.Board();
        EnableControls(true);
        // An open records window shows the size on the board.
        ++RecordsVersion;
        LoadBook(Width);
        const auto kept = Kept.find(Width);
        if (Settings.KeepGames && kept != Kept.end()) {
            const TKeptGame game = kept->second;
            Kept.erase(kept);
            if (TakeUp(game, Now)) {
                return true;
            }
        }
    }
    NewGame(Now);
    return true;
}

bool TSession::ChooseLevel(int Level, TMilliseconds Now) {
    if (Closed || !ControlsOn || Level < ShuffleLevel || Level >= MaxLevels) {
        return false;
    }
    this->Level = Level;
    NewGame(Now);
    return true;
}

void TSession::StartFrom(const TBoard& Start, int Level, TMilliseconds Now) {
    Drawer->Cancel();
    DrawPending = false;
    StartGame(Start, Level, nullptr);
    (void)Now;
}

bool TSession::StartPosition(const TBoard& Start, TMilliseconds Now) {
    if (Closed || !ControlsOn) {
        return false;
    }
    Acted();
    Drawer->Cancel();
    DrawPending = false;
    if (Start.Width() != Play.Width()) {
        ++RecordsVersion;
    }
    StartGame(Start, ShuffleLevel, nullptr, true);
    (void)Now;
    return true;
}

void TSession::StartGame(const TBoard& Start, int Level, const std::vector<int>* Solution,
                         bool Chosen) {
    Refused.reset();
    // A win still waiting for its start's figure is kept as it stands: counted, not compared.
    if (WinWaits) {
        KeepWin();
    }
    Play.NewGame(Start, Level, Chosen);
    KnownPath.clear();
    WinWaits = false;
    Fewest->NewGame(Start);
    if (Solution) {
        Fewest->Learn(Start, *Solution);
        Play.SetOptimum(static_cast<int>(Solution->size()));
    }
    TakeOptimum(false);
    Notice.clear();
    const TMilliseconds now = Host.Now();
    Slid(now);
    BoardChanged(now);
}

// After any change of the game's board: the board drawn, and the win that the change made.
void TSession::Slid(TMilliseconds Now) {
    Peeked.reset();
    Changed();
    ShowGame(Now);
    if (Play.JustWon()) {
        GameWon();
    }
    FollowReview();
}

// The game's board is no longer the one any solution or solve was made for.
void TSession::BoardChanged(TMilliseconds Now) {
    Ready = false;
    ++Generation;
    if (Solving && Job && Job->Polled()) {
        // A slide of the player's during a larger board's search: the search, which may take
        // seconds, is for a board no longer shown. (The 3x3 one ends at once anyway.)
        Job->Break();
        Solving = false;
        EnableControls(true);
    }
    if (PlaybackRunning) {
        StopPlayback(Now);
    }
}

void TSession::ShowBoard(const TBoard& Shown, TMilliseconds Now) {
    OnTiles = Shown;
    ShowFields(Shown, Now);
    Status = TStatus{Shown.IsGoal() ? TStatusKind::Solved : TStatusKind::Moves, Play.MoveCount()};
    Status.Own = Play.Chosen();
}

// The fields beneath the status for the board shown: the fewest moves wanted from the source,
// and the game's clock.
void TSession::ShowFields(const TBoard& Shown, TMilliseconds Now) {
    const bool wanted = ShowFewestOn && Offer(Shown.Width()).Fewest;
    Fewest->Show(wanted ? std::optional(Shown) : std::nullopt);
    if (wanted) {
        Play.ShowedFewest();
        if (Shown.Width() == 3) {
            Fewest->BuildTable();
        }
    }
    if (Play.Clock().Running() != ClockRunning) {
        ClockRunning = Play.Clock().Running();
        if (ClockRunning) {
            Host.StartTimer(TTimer::Clock);
        } else {
            Host.StopTimer(TTimer::Clock);
        }
    }
    (void)Now;
}

void TSession::Click(int Cell, TMilliseconds Now) {
    if (Closed) {
        return;
    }
    Acted();
    // The tile is one of a replay's or a review's board, not the game's: the player gets the
    // game's board back, and nothing slides.
    if (Playback.IsReplay()) {
        StopPlayback(Now);
        return;
    }
    if (EndPeek(Now)) {
        return;
    }
    SlideCell(Cell, Now);
}

void TSession::SlideCell(int Cell, TMilliseconds Now) {
    if (!Play.Slide(Cell, TSlideBy::Player, Now)) {
        return;
    }
    Slid(Now);
    BoardChanged(Now);
}

void TSession::Arrow(TArrow Arrow, TMilliseconds Now) {
    Acted();
    if (EndPeek(Now)) {
        return;
    }
    const int cell = Play.Board().ArrowSource(Arrow);
    if (cell >= 0) {
        Click(cell, Now);
    }
}

// A command of the player's: a kept game no longer takes the place of the game, and a refused
// position's word has been read.
void TSession::Acted() {
    Fresh = false;
    Refused.reset();
}

bool TSession::Free() const {
    return !Solving && !Playback.IsReplay();
}

void TSession::Undo(TMilliseconds Now) {
    Acted();
    if (Closed || !Free() || !Play.Undo()) {
        return;
    }
    Slid(Now);
    BoardChanged(Now);
}

void TSession::Redo(TMilliseconds Now) {
    Acted();
    if (Closed || !Free() || !Play.Redo(Now)) {
        return;
    }
    Slid(Now);
    BoardChanged(Now);
}

void TSession::Solve(TMilliseconds Now) {
    if (Closed) {
        return;
    }
    Acted();
    Pending = TPending::Solve;
    if (Ready || ResumeKnownPath()) {
        // A playback under way keeps its rhythm: starting it again would restart the interval.
        if (!PlaybackRunning) {
            PlaybackRunning = true;
            Host.StartTimer(TTimer::Playback);
        }
    } else {
        StartSolve(Now);
    }
}

void TSession::NextMove(TMilliseconds Now) {
    if (Closed) {
        return;
    }
    Acted();
    Pending = TPending::NextMove;
    if (Ready || ResumeKnownPath()) {
        Step(Now);
    } else {
        StartSolve(Now);
    }
}

// A larger board's search may take seconds: a board on the path of the last solution found,
// after an undo say, takes its next steps from that path. The 3x3 search, instant, runs again as
// it always has.
bool TSession::ResumeKnownPath() {
    if (Play.Width() == 3) {
        return false;
    }
    const auto at = std::find(KnownPath.begin(), KnownPath.end(), Play.Board());
    if (at == KnownPath.end() || at + 1 == KnownPath.end()) {
        return false;
    }
    Playback = TPlayback(TPlayback::TKind::Solution, std::vector<TBoard>(at + 1, KnownPath.end()));
    Ready = true;
    return true;
}

void TSession::FreeSolve() {
    // The solve's end runs during this wait and reads the job through its field.
    if (Job) {
        Job->End();
        Job.reset();
    }
}

void TSession::StartSolve(TMilliseconds Now) {
    FreeSolve();
    // Until this solve ends, its answer is the solver thread's: a tick meanwhile finds none.
    Playback = TPlayback();
    Job = TSolveJob::For(Play.Board(), Settings.SearchThreads);
    const bool polled = Job->Polled();
    if (polled) {
        // A solve asked for before the moment the tables are made: they are asked for now.
        Prepare();
    }
    SolveGeneration = Generation;
    EnableControls(false);
    // Without a sound table file the tables are built first, which takes seconds: say so.
    Status =
        TStatus{polled && TablesBuilding && !TPatternStore::Ready() ? TStatusKind::BuildingTables
                                                                    : TStatusKind::PleaseWait};
    Solving = true;
    // A window left on screen by an earlier solve does not show this one: its button only
    // hides it.
    Host.PrepareProgress(polled);
    TCaption* evaluated = Host.Counter(0);
    TCaption* second = Host.Counter(1);
    const bool progress = ShowProgressOn && evaluated != nullptr && second != nullptr;
    if (progress) {
        Host.ShowProgress();
    }
    if (polled) {
        // The larger boards' search counts on without waiting for anyone: the session reads its
        // counters once a frame, and none of the last search's stays on screen meanwhile.
        SearchShown = progress;
        if (progress) {
            evaluated->SetCaption("0");
            second->SetCaption("");
        }
        SearchSaid = false;
        SearchBegan = Now;
        Host.StartTimer(TTimer::Watch);
    }
    Job->Start(progress ? evaluated : nullptr, progress ? second : nullptr,
               [this] { SolveEnded(); });
}

// Once a frame while a larger board's search runs: its counters on the progress window, or,
// without it, a word that it is still at work and how to break it.
void TSession::WatchSearch(TMilliseconds Now) {
    if (!Job || !Solving || !Job->Polled()) {
        Host.StopTimer(TTimer::Watch);
        return;
    }
    const TSearchProgress& counters = *Job->Counters();
    if (SearchShown) {
        Host.Counter(0)->SetCaption(std::to_string(counters.Nodes.load(std::memory_order_relaxed)));
        Host.Counter(1)->SetCaption(std::to_string(counters.Bound.load(std::memory_order_relaxed)));
    } else if (!SearchSaid && Now - SearchBegan >= LongSearch) {
        SearchSaid = true;
        Status = TStatus{TStatusKind::StillSearching};
    }
}

// Every solve ends here, on the main thread: its steps become the playback, and Next Move or
// Solve goes on with them, unless the board has changed since the solve began.
void TSession::SolveEnded() {
    const TSolveOutcome outcome = Job->Outcome();
    if (Job->Polled()) {
        Host.StopTimer(TTimer::Watch);
        if (SearchShown && Host.Counter(0) != nullptr) {
            Host.Counter(0)->SetCaption(std::to_string(Job->Evaluated()));
            // The last bound tried is the answer's length when it was found; a break keeps its
            // own.
            Host.Counter(1)->SetCaption(
                std::to_string(outcome == TSolveOutcome::Solved
                                   ? static_cast<int>(Job->Cells().size())
                                   : Job->Counters()->Bound.load(std::memory_order_relaxed)));
        }
        // The boards on the way are known now: the fewest-moves field shows them without a
        // search.
        if (outcome == TSolveOutcome::Solved && SolveGeneration == Generation &&
            Offer(Play.Width()).Fewest) {
            Fewest->Learn(Play.Board(), Job->Cells());
        }
    }
    Host.EndProgress();
    const TMilliseconds now = Host.Now();
    if (SolveGeneration != Generation) {
        // The board moved on while the search ran: its answer is nobody's, and what the player
        // has done since stands. A larger board's slide gave the controls back already.
        if (Solving) {
            Solving = false;
            EnableControls(true);
            ShowGame(now);
        }
        Host.Changed();
        return;
    }
    Solving = false;
    Status = TStatus{};
    EnableControls(true);
    std::vector<TBoard> steps = Job->Steps();
    const bool any = !steps.empty();
    Playback = TPlayback(TPlayback::TKind::Solution, std::move(steps));
    if (outcome == TSolveOutcome::Solved) {
        Ready = true;
        KnownPath = {Play.Board()};
        KnownPath.insert(KnownPath.end(), Playback.Steps().begin(), Playback.Steps().end());
        KnownProved = Job->Proved();
        if (any && Pending == TPending::Solve) {
            EnableControls(false);
            PlaybackRunning = true;
            Host.StartTimer(TTimer::Playback);
            // A larger board's playback says at once how many steps it has; the 3x3 one's status
            // stays clear until its first step, as it always has.
            if (Job->Polled()) {
                Status =
                    TStatus{TStatusKind::Step, 0, static_cast<int>(Playback.Count()), !KnownProved};
            }
        } else if (any && Pending == TPending::NextMove) {
            Step(now);
        }
    } else if (outcome == TSolveOutcome::Unsolvable) {
        Status = TStatus{TStatusKind::CannotSolve};
    } else if (outcome == TSolveOutcome::Broken) {
        Status = TStatus{TStatusKind::BreakRequested};
    } else {
        Status = TStatus{TStatusKind::SolveFailed};
    }
    Host.Changed();
}

void TSession::Break() {
    if (Closed) {
        return;
    }
    BreakSolve();
}

void TSession::BreakSolve() {
    if (!Job || Job->Breaking() || (Job->Polled() && !Solving)) {
        return;
    }
    Job->Break();
    Ready = false;
    EnableControls(true);
    Status = TStatus{TStatusKind::BreakRequested};
}

// A playback's next step: a solution's slide made for the player, or a replay's board shown over
// the game.
void TSession::Step(TMilliseconds Now) {
    if (const TBoard* board = Playback.Step()) {
        if (Playback.IsReplay()) {
            ShowBoard(*board, Now);
        } else {
            // Next Move's step is a hint; Solve's steps are a playback.
            Play.Step(*board, Pending == TPending::NextMove ? TSlideBy::Hint : TSlideBy::Playback,
                      Now);
            Slid(Now);
        }
        // A 5x5 answer is a good one, not the fewest, unless it is proved: it says so.
        Status = TStatus{TStatusKind::Step, static_cast<int>(Playback.StepIndex()),
                         static_cast<int>(Playback.Count()), !Playback.IsReplay() && !KnownProved};
    }
    if (Playback.Finished()) {
        StopPlayback(Now);
    }
}

void TSession::EnableControls(bool Value) {
    ControlsOn = Value;
}

// The one way a playback ends, by Esc, by its last step or by a move of the player's own: the
// timer stops, the controls come back, and a replay gives the board back to the game.
void TSession::StopPlayback(TMilliseconds Now) {
    Host.StopTimer(TTimer::Playback);
    PlaybackRunning = false;
    if (Playback.IsReplay()) {
        Playback = TPlayback();
        ShowGame(Now);
    }
    EnableControls(true);
}

void TSession::Escape(TMilliseconds Now) {
    if (Closed) {
        return;
    }
    Acted();
    // A larger board's search may take a while: Esc breaks it. The 3x3 one is over at once.
    if (Solving && Job && Job->Polled()) {
        BreakSolve();
    }
    EndPeek(Now);
    StopPlayback(Now);
}

// The replay shows the game's slides from its start at the playback's pace; the game itself stays
// as it is.
void TSession::Replay(TMilliseconds Now) {
    Acted();
    if (Closed || !Free() || !Play.CanUndo()) {
        return;
    }
    StopPlayback(Now);
    // The playback holds the replay now: a solution is found again when next asked for.
    Ready = false;
    Playback = TPlayback(TPlayback::TKind::Replay, Play.ReplayBoards());
    EnableControls(false);
    ShowBoard(Play.Start(), Now);
    Status = TStatus{TStatusKind::Step, 0, static_cast<int>(Playback.Count())};
    PlaybackRunning = true;
    Host.StartTimer(TTimer::Playback);
}

void TSession::SetShowFewest(bool Shown, TMilliseconds Now) {
    ShowFewestOn = Shown;
    ShowFields(OnTiles, Now);
}

void TSession::SetShowProgress(bool Shown) {
    ShowProgressOn = Shown;
}

void TSession::Tick(TTimer Timer, TMilliseconds Now) {
    switch (Timer) {
    case TTimer::Playback:
        Step(Now);
        break;
    case TTimer::Clock:
        if (!Play.Clock().Running()) {
            ClockRunning = false;
            Host.StopTimer(TTimer::Clock);
        }
        break;
    case TTimer::Watch:
        WatchSearch(Now);
        break;
    case TTimer::Warmup:
        Host.StopTimer(TTimer::Warmup);
        if (!Closed) {
            Fewest->BuildTable();
            Prepare();
        }
        break;
    case TTimer::Keep:
        Host.StopTimer(TTimer::Keep);
        KeepTimerRunning = false;
        if (!Closed) {
            SaveGames(Now);
        }
        break;
    }
}

// A figure has been found: the start's, for the win that waited for it, or the board's on show.
void TSession::FewestFound() {
    if (Closed) {
        return;
    }
    const bool unknown = !Play.Optimum();
    TakeOptimum(false);
    // The win came first: its record takes the start's figure now.
    if (unknown && Play.Optimum() && Play.Won() && WinWaits) {
        KeepWin();
    }
    if (Reviewing && Reviewing->Update(TSourceFigures(*Fewest)) > 0) {
        ++ReviewVersion;
    }
    Host.Changed();
}

// The start's fewest moves, where they can be had now; otherwise, when Wanted, they are on their
// way (a new game's are wanted only once the window is on screen, as the table's build waits).
void TSession::TakeOptimum(bool Wanted) {
    if (Play.Optimum() || !Offer(Play.Width()).Fewest) {
        return;
    }
    if (const std::optional<int> optimum = Fewest->Known(Play.Start())) {
        Play.SetOptimum(*optimum);
    } else if (Wanted && Play.Width() == 3) {
        Fewest->BuildTable();
    }
}

// The win against the optimum; a level's game that the player finished goes into the records,
// once its start's figure is known, or at the next game or the end without it.
void TSession::GameWon() {
    TakeOptimum(true);
    const TWin win = Play.Win();
    WinWaits = Offer(Play.Width()).Fewest && !win.Optimum && win.Counts();
    if (!WinWaits) {
        KeepWin();
    }
}

// The board stands where the winning slide left it, with the win's count.
bool TSession::AtWin() const {
    return Play.Won() && Play.IsGoal() && Play.MoveCount() == Play.Win().Moves;
}

// The won game into the records, once.
void TSession::KeepWin() {
    WinWaits = false;
    const TWin win = Play.Win();
    if (!win.Counts()) {
        return;
    }
    Book(win.Width).Add(win);
    ++RecordsVersion;
    SaveBook(win.Width);
    HistoryBook().Add(TWonGame{Settings.WallClock(), win.Width, win.Level, win.Moves, win.Optimum,
                               win.Time, win.Hints, win.Unaided});
    ++HistoryVersion;
    const std::shared_ptr<THistoryBook> history = Won;
    const std::shared_ptr<TPoster> poster = Poster;
    Disk->Add([history, poster, this] {
        history->Save();
        poster->Post([this] { HistoryDone(true); });
    });
}

THistoryBook& TSession::HistoryBook() {
    if (!Won) {
        Won = std::make_shared<THistoryBook>(Settings.HistoryFile());
    }
    return *Won;
}

void TSession::HistoryDone(bool SaveDone) {
    if (Closed) {
        return;
    }
    if (SaveDone || SayHistoryOnLoad) {
        SayHistoryOnLoad = false;
        Say(TKeptFileKind::History, Won->Troubles());
    }
    ++HistoryVersion;
    Host.Changed();
}

void TSession::OpenStatistics() {
    if (Closed) {
        return;
    }
    THistoryBook& book = HistoryBook();
    if (book.Loaded()) {
        Say(TKeptFileKind::History, book.Troubles());
        return;
    }
    SayHistoryOnLoad = true;
    const std::shared_ptr<THistoryBook> history = Won;
    const std::shared_ptr<TPoster> poster = Poster;
    Disk->Add([history, poster, this] {
        history->Load();
        poster->Post([this] { HistoryDone(false); });
    });
}

THistory TSession::History() const {
    return Won ? Won->Content() : THistory();
}

std::vector<TFileTrouble> TSession::HistoryTroubles() const {
    return Won ? Won->Troubles() : std::vector<TFileTrouble>();
}

void TSession::OpenReview() {
    if (Closed) {
        return;
    }
    ReviewOpen = true;
    FollowReview();
}

void TSession::CloseReview() {
    ReviewOpen = false;
    Reviewing.reset();
    Fewest->Review({});
    ++ReviewVersion;
}

// The review follows the game while its window is open: a slide adds its row, an undo takes one
// away, a new game begins it again; the figures come as the source finds them.
void TSession::FollowReview() {
    if (!ReviewOpen) {
        return;
    }
    ++ReviewVersion;
    if (!Reviewable(Play.Width())) {
        Reviewing.reset();
        return;
    }
    if (!Reviewing || Reviewing->Start().Width() != Play.Width()) {
        Reviewing = std::make_unique<TReview>(Play.Start(), Play.History());
    } else {
        Reviewing->Follow(Play.Start(), Play.History());
    }
    Fewest->Review(Reviewing->Boards());
    Reviewing->Update(TSourceFigures(*Fewest));
}

void TSession::Peek(std::size_t Move, TMilliseconds Now) {
    if (Closed || !Reviewing || Move >= Reviewing->Boards().size() || Solving) {
        return;
    }
    if (PlaybackRunning) {
        StopPlayback(Now);
    }
    Peeked = Reviewing->Boards()[Move];
    ShowBoard(*Peeked, Now);
    Status = TStatus{TStatusKind::Step, static_cast<int>(Move),
                     static_cast<int>(Reviewing->Rows().size())};
}

// The game's board back after a review's board; false when none was on the tiles.
bool TSession::EndPeek(TMilliseconds Now) {
    if (!Peeked) {
        return false;
    }
    Peeked.reset();
    ShowGame(Now);
    return true;
}

TRecordsBook& TSession::Book(int Width) {
    std::shared_ptr<TRecordsBook>& book = Books[Width];
    if (!book) {
        book = std::make_shared<TRecordsBook>(Settings.RecordsStore(Width));
    }
    return *book;
}

void TSession::LoadBook(int Width) {
    Book(Width);
    const std::shared_ptr<TRecordsBook> book = Books[Width];
    const std::shared_ptr<TPoster> poster = Poster;
    Disk->Add([book, poster, this, Width] {
        book->Load();
        poster->Post([this, Width] { BookDone(Width, false); });
    });
}

void TSession::SaveBook(int Width) {
    Book(Width);
    const std::shared_ptr<TRecordsBook> book = Books[Width];
    const std::shared_ptr<TPoster> poster = Poster;
    Disk->Add([book, poster, this, Width] {
        book->Save();
        poster->Post([this, Width] { BookDone(Width, true); });
    });
}

// A file read or saved: what is wrong with it is said where the player looks, after a save and
// when the records window asked for it.
void TSession::BookDone(int Width, bool SaveDone) {
    if (Closed) {
        return;
    }
    if (SaveDone || (SayOnLoad && Width == Play.Width())) {
        if (!SaveDone) {
            SayOnLoad = false;
        }
        Say(TKeptFileKind::Records, Book(Width).Troubles());
    }
    ++RecordsVersion;
    Host.Changed();
}

// Tells the player what is wrong with the records file, once for each new trouble.
void TSession::Say(TKeptFileKind File, const std::vector<TFileTrouble>& Troubles) {
    if (Troubles.empty() || Troubles == Said[File]) {
        return;
    }
    Said[File] = Troubles;
    std::erase_if(Notice, [File](const TFileNotice& Said) { return Said.File == File; });
    for (const TFileTrouble trouble : Troubles) {
        Notice.push_back(TFileNotice{File, trouble});
    }
}

void TSession::OpenRecords() {
    if (Closed) {
        return;
    }
    TRecordsBook& book = Book(Play.Width());
    if (book.Loaded()) {
        Say(TKeptFileKind::Records, book.Troubles());
    } else {
        SayOnLoad = true;
        LoadBook(Play.Width());
    }
}

TRecords TSession::Records() const {
    const auto found = Books.find(Play.Width());
    return found == Books.end() ? TRecords() : found->second->Content();
}

std::vector<TFileTrouble> TSession::RecordsTroubles() const {
    const auto found = Books.find(Play.Width());
    return found == Books.end() ? std::vector<TFileTrouble>() : found->second->Troubles();
}

bool TSession::Close() {
    if (Closed) {
        return Unsaved().empty();
    }
    // A running solve or playback ends here, before any window it writes to goes away.
    Closed = true;
    Host.StopTimer(TTimer::Playback);
    PlaybackRunning = false;
    FreeSolve();
    Drawer->Cancel();
    // A win that waits for the start's figure is not lost, and not waited for: it is counted,
    // with nothing to compare it by.
    if (WinWaits) {
        KeepWin();
    }
    // A save that failed before (a full disk, a lock held too long) is tried once more.
    for (const auto& [width, book] : Books) {
        if (book->Unsaved()) {
            const std::shared_ptr<TRecordsBook> kept = book;
            Disk->Add([kept] { kept->Save(); });
        }
    }
    if (Won && Won->Unsaved()) {
        const std::shared_ptr<THistoryBook> kept = Won;
        Disk->Add([kept] { kept->Save(); });
    }
    // The unfinished games as they stand at the end.
    if (Settings.KeepGames) {
        const std::shared_ptr<TKeptFile> file = GamesFile;
        Disk->Add([file, games = Unfinished(Host.Now())] { file->Save(games); });
    }
    Host.StopTimer(TTimer::Keep);
    Disk->Drain(TJobQueue::Patience);
    return Unsaved().empty();
}

bool TSession::SettleFiles(std::chrono::milliseconds Wait) {
    return Disk->Drain(Wait);
}

std::vector<TFileTrouble> TSession::Unsaved() const {
    std::vector<TFileTrouble> troubles;
    for (const auto& [width, book] : Books) {
        if (book->Unsaved()) {
            troubles.push_back(TFileTrouble::CannotSave);
        }
    }
    if (Won && Won->Unsaved()) {
        troubles.push_back(TFileTrouble::CannotSave);
    }
    troubles.erase(std::unique(troubles.begin(), troubles.end()), troubles.end());
    return troubles;
}

TView TSession::View(TMilliseconds Now) const {
    TView view;
    view.Board = OnTiles;
    view.Status = Status;
    view.Width = Play.Width();
    view.Level = GameLevel();
    const TWidthOffer offer = Offer(Play.Width());
    const bool free = Free();
    view.Enabled.NewGame = ControlsOn;
    view.Enabled.Undo = free && Play.CanUndo();
    view.Enabled.Redo = free && Play.CanRedo();
    view.Enabled.Replay = free && Play.CanUndo();
    view.Enabled.Levels = ControlsOn && offer.HasLevels();
    view.Enabled.Sizes = ControlsOn;
    view.Enabled.Fewest = offer.Fewest;
    view.ShowFewest = ShowFewestOn;
    view.ShowProgress = ShowProgressOn;
    view.FewestShown = ShowFewestOn && Offer(OnTiles.Width()).Fewest;
    if (view.FewestShown) {
        view.Fewest = Fewest->Known(OnTiles);
    }
    view.Timed = Play.Timed();
    // A won game's time is the win's: once the board has left the win, it is no one's.
    if (Play.Timed() && (!Play.Won() || AtWin())) {
        view.Time = Play.Clock().Elapsed(Now);
    }
    if (AtWin()) {
        view.Win = Play.Win();
    }
    view.Notice = Notice;
    view.Refused = Refused;
    view.KeepGames = Settings.KeepGames;
    view.RecordsVersion = RecordsVersion;
    view.HistoryVersion = HistoryVersion;
    view.ReviewVersion = ReviewVersion;
    view.Peeking = Peeked.has_value();
    return view;
}
