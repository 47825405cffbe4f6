// The game as the window plays it: what every command of the player's does, which search runs
// and what comes of it, the fewest moves, the win and its records, the playback and the timers.
// The window forwards each command with the time it came, draws what View says, and implements
// the host below; the session needs nothing of Qt.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board.h"
#include "caption.h"
#include "game.h"
#include "keptgames.h"
#include "playback.h"
#include "position.h"
#include "recordsbook.h"
#include "review.h"
#include "widths.h"

class TFigureSource;
class TTablesWatch;
class TJobQueue;
class TSolveJob;
class TStartDrawer;

enum class TTimer : std::uint8_t {
    Playback, // a playback's next step
    Clock,    // the game's time on screen
    Watch,    // a polled search's counters, once a frame
    Warmup,   // once, a moment after the window is on screen: the tables are made or loaded
    Keep,     // once, a moment after a change of the game: the unfinished games are written
};
constexpr int TimerInterval(TTimer Timer) {
    switch (Timer) {
    case TTimer::Playback:
        return 1500;
    case TTimer::Clock:
        return 1000;
    case TTimer::Watch:
        return 16;
    case TTimer::Warmup:
        return 250;
    case TTimer::Keep:
        return 1000;
    }
    return 1000;
}

// What the window does for the session. All but Post are called on the GUI thread, by the
// session's commands and ticks.
class THost {
public:
    // The clock the commands' times come from, for what happens between commands.
    virtual TMilliseconds Now() = 0;
    // Something that View shows changed outside a command (a figure found, a start drawn, a
    // file saved): draw it again.
    virtual void Changed() = 0;
    // Runs Work on the GUI thread soon, unless the window has gone by then. Any thread may call
    // it: the one way work done elsewhere comes back.
    virtual void Post(std::function<void()> Work) = 0;
    virtual void StartTimer(TTimer Timer) = 0; // at TimerInterval(Timer), restarting it
    virtual void StopTimer(TTimer Timer) = 0;
    // The progress window, if there is one: every solve tells it what its second counter counts
    // (the bound on the moves, or the positions to go) and that a window left on screen by an
    // earlier solve no longer breaks this one.
    virtual void PrepareProgress(bool Bound) = 0;
    // Shows it beside the board for this solve: its clock from zero, its button breaks.
    virtual void ShowProgress() = 0;
    // The solve has ended: its clock stops, its counters show their last.
    virtual void EndProgress() = 0;
    // Its two counters: positions evaluated (0) and the second (1); null without the window.
    virtual TCaption* Counter(int Which) = 0;

protected:
    ~THost() = default;
};

// The status line's text, as the window writes it in its language.
enum class TStatusKind : std::uint8_t {
    Blank,
    Moves,          // "Move: N"
    Solved,         // "Position solved in N move(s)."
    PleaseWait,     // a solve under way
    BuildingTables, // a solve that waits for the pattern tables being built
    StillSearching, // a long search without the progress window: Esc breaks it
    BreakRequested,
    CannotSolve,
    SolveFailed,
    Step,     // k/n of a playback or a replay
    EvenDraw, // a level's game asked for while the tables are built: this one is the even draw
};

struct TStatus {
    TStatusKind Kind = TStatusKind::Blank;
    int Count = 0;     // Moves and Solved: the player's moves; Step: the step shown
    int Steps = 0;     // Step: of how many
    bool Good = false; // Step: a good solution's, not the fewest
    bool Own = false;  // Moves and Solved: the game's start is the player's own position
    bool operator==(const TStatus&) const = default;
};

struct TCommands {
    bool NewGame = true; // and the board's tiles, Solve, Next Move and Show Progress
    bool Undo = false;
    bool Redo = false;
    bool Replay = false;
    bool Levels = false;
    bool Sizes = true;
    bool Fewest = true;
    bool operator==(const TCommands&) const = default;
};

// The files the game keeps, and a trouble of one of them.
enum class TKeptFileKind : std::uint8_t { Records, History, Games };
struct TFileNotice {
    TKeptFileKind File;
    TFileTrouble Trouble;
    bool operator==(const TFileNotice&) const = default;
};

// Why a position of the player's was refused: not a position (Error), or one that cannot reach
// the goal (Unsolvable).
struct TRefusal {
    std::optional<TPositionError> Error;
    std::optional<TUnsolvable> Unsolvable;
};

struct TView {
    TBoard Board = TBoard::Goal(3); // what the tiles show: the game's, or a replay's step
    TStatus Status;
    int Width = 3;
    int Level = ShuffleLevel; // the level New Game starts on the board on show: the menu's tick
    TCommands Enabled;
    bool ShowFewest = false;
    bool ShowProgress = true;
    // The fewest-moves field: shown, and its figure once known.
    bool FewestShown = false;
    std::optional<int> Fewest;
    std::optional<TMilliseconds> Time; // the game's time, while it is on screen
    std::optional<TWin> Win;           // the won game's line, while the board is where it won
    bool Timed = false;                // the game shows its time, and its win's
    // The kept files' troubles said beneath the status, once each.
    std::vector<TFileNotice> Notice;
    // A position the player gave was refused, and why; until the next command.
    std::optional<TRefusal> Refused;
    bool KeepGames = true;
    // Raised whenever the records of some size change: an open records window shows them again.
    std::uint64_t RecordsVersion = 0;
    // The same for the history of won games, and for the review of the game.
    std::uint64_t HistoryVersion = 0;
    std::uint64_t ReviewVersion = 0;
    // The tiles show a board of the review, over the game, which is as it was.
    bool Peeking = false;
};

struct TSessionSettings {
    int Width = 3;
    int Level = ShuffleLevel;
    bool ShowFewest = false;
    bool ShowProgress = true;
    // The pattern table files to try, in order.
    std::vector<std::string> PatternFiles;
    // The records file of a board size; the session reads and writes it off the GUI thread.
    std::function<std::unique_ptr<TSharedFile>(int Width)> RecordsStore;
    // The history of every game won, of every size; the same.
    std::function<std::unique_ptr<TSharedFile>()> HistoryFile;
    // The wall clock, for when a game was won; by default the system's.
    std::function<TWallTime()> WallClock;
    // Unfinished games are kept, each size's, in their file, and come back at start-up and at a
    // change of size.
    bool KeepGames = true;
    std::function<std::unique_ptr<TSharedFile>()> GamesFile;
    // Threads a long 4x4 search may share; none said: the machine's cores.
    int SearchThreads = 0;
    // Hears, on the tables' own thread, why the pattern tables are being built in memory.
    std::function<void(const std::string&)> TablesNote;
    // Where new games' randomness comes from; by default the finest clock at hand.
    std::function<std::uint32_t()> Seed;
    // Where the fewest moves come from, told on any thread when a figure is found; by default
    // the 3x3 table and the 4x4 finder.
    std::function<std::unique_ptr<TFigureSource>(std::function<void()> Found)> Figures;
};

class TSession final {
public:
    TSession(THost& Host, TSessionSettings Settings);
    // Ends every search and thread of the session's, within a fraction of a second.
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // The game the window opens on: the first position shuffled, or a game of the size and
    // level chosen last.
    void Start(TMilliseconds Now);

    void NewGame(TMilliseconds Now);
    // A size's or a level's game, chosen when New Game could start one; false otherwise, and
    // the choice stays as it was.
    bool ChooseWidth(int Width, TMilliseconds Now);
    bool ChooseLevel(int Level, TMilliseconds Now);
    // A tile clicked, by its cell; during a replay the click gives the game's board back.
    void Click(int Cell, TMilliseconds Now);
    // The tile on that side of the empty cell slides into it, as a click on it would.
    void Arrow(TArrow Arrow, TMilliseconds Now);
    void Undo(TMilliseconds Now);
    void Redo(TMilliseconds Now);
    void NextMove(TMilliseconds Now);
    void Solve(TMilliseconds Now);
    // The progress window's button, while it serves the solve under way.
    void Break();
    // Esc: stops a playback or a replay, and breaks a larger board's search.
    void Escape(TMilliseconds Now);
    void Replay(TMilliseconds Now);
    void SetShowFewest(bool Shown, TMilliseconds Now);
    void SetShowProgress(bool Shown);
    // The records window is opened: the file's troubles are said.
    void OpenRecords();
    void Tick(TTimer Timer, TMilliseconds Now);
    // The end: the solve and the playback stop, a win waiting for its figure is kept as one
    // that cannot be a best, and the unsaved wins get one more save, within a fraction of a
    // second. True when every win is in its file or never could be (a file not ours).
    bool Close();
    // A game from Start at Level, as if a new game had drawn it.
    void StartFrom(const TBoard& Start, int Level, TMilliseconds Now);
    // A game from a position of the player's own, of any width: neither timed nor kept in the
    // records, and its status says whose start it is. Not while New Game could not start one.
    bool StartPosition(const TBoard& Start, TMilliseconds Now);
    // The same from a position written as text (TPositionText's, or a player's); false, the game
    // untouched, when the text is no position or one that cannot be solved: the view then says
    // why, until the next command.
    bool EnterPosition(std::string_view Text, TMilliseconds Now);
    void SetKeepGames(bool Keep, TMilliseconds Now);

    TView View(TMilliseconds Now) const;
    // The records of the size on show as they stand, and their file's troubles.
    TRecords Records() const;
    std::vector<TFileTrouble> RecordsTroubles() const;
    // The review of the game on show, while its window is open: none on a width without one.
    void OpenReview();
    void CloseReview();
    const TReview* Review() const { return Reviewing.get(); }
    // Shows the board after Move slides of the review on the tiles, over the game, as a replay
    // shows one; Esc, a key or a click on the board gives the game's board back.
    void Peek(std::size_t Move, TMilliseconds Now);
    // The statistics window is opened: the history is read, and its troubles said.
    void OpenStatistics();
    THistory History() const;
    std::vector<TFileTrouble> HistoryTroubles() const;
    // Troubles that left wins unsaved at the end, for the window to say before it goes.
    std::vector<TFileTrouble> Unsaved() const;

    // Close has been: no command acts any more.
    bool Ended() const { return Closed; }
    // For the program's tests.
    const TGame& Game() const { return Play; }
    const TSolveJob* CurrentSolve() const { return Job.get(); }
    bool SolutionReady() const { return Ready; }
    // A new game's start is being drawn on its thread.
    bool Drawing() const { return DrawPending; }
    // Waits up to Wait for the files' reads and writes handed to their thread so far; their
    // results then wait among the posted work.
    bool SettleFiles(std::chrono::milliseconds Wait);

private:
    enum class TPending : std::uint8_t { None, NextMove, Solve };

    struct TPoster;
    void Prepare();
    void Draw(int Width, int Level, std::uint32_t Seed);
    std::uint32_t Seed() const;
    void StartGame(const TBoard& Start, int Level, const std::vector<int>* Solution,
                   bool Chosen = false);
    void StartDrawn();
    int GameLevel() const;
    void Slid(TMilliseconds Now);
    void BoardChanged(TMilliseconds Now);
    void ShowBoard(const TBoard& Shown, TMilliseconds Now);
    void ShowGame(TMilliseconds Now) { ShowBoard(Play.Board(), Now); }
    void ShowFields(const TBoard& Shown, TMilliseconds Now);
    void SlideCell(int Cell, TMilliseconds Now);
    bool ResumeKnownPath();
    void StartSolve(TMilliseconds Now);
    void FreeSolve();
    void SolveEnded();
    void WatchSearch(TMilliseconds Now);
    void BreakSolve();
    void Step(TMilliseconds Now);
    void EnableControls(bool Value);
    void StopPlayback(TMilliseconds Now);
    bool Free() const;
    void FewestFound();
    void TablesReady();
    void TablesBuilt();
    void TakeOptimum(bool Wanted);
    void GameWon();
    bool AtWin() const;
    void KeepWin();
    TRecordsBook& Book(int Width);
    void LoadBook(int Width);
    void SaveBook(int Width);
    void BookDone(int Width, bool Say);
    void Say(TKeptFileKind File, const std::vector<TFileTrouble>& Troubles);
    void Changed();
    void Acted();
    TKeptGames Unfinished(TMilliseconds Now) const;
    void SaveGames(TMilliseconds Now);
    void GamesLoaded(const TKeptGames& Games);
    bool TakeUp(const TKeptGame& Kept, TMilliseconds Now);
    THistoryBook& HistoryBook();
    void HistoryDone(bool SaveDone);
    void FollowReview();
    bool EndPeek(TMilliseconds Now);

    THost& Host;
    TSessionSettings Settings;
    std::shared_ptr<TPoster> Poster; // how threads and jobs reach the host, until the end
    TGame Play{TBoard::Goal(3)};
    TPlayback Playback;
    bool PlaybackRunning = false;
    TStatus Status;
    int Level = ShuffleLevel;
    bool ShowFewestOn = false;
    bool ShowProgressOn = true;
    bool ControlsOn = true;
    bool Closed = false;

    std::unique_ptr<TSolveJob> Job;
    bool Solving = false;
    bool Ready = false; // the playback holds a solution for the board
    TPending Pending = TPending::None;
    // Raised by every change of the board; a solve's answer belongs to the generation it
    // started from.
    std::uint64_t Generation = 0;
    std::uint64_t SolveGeneration = 0;
    // The boards of the last solution found, from the board it was found for to the goal, and
    // whether it has the fewest moves.
    std::vector<TBoard> KnownPath;
    bool KnownProved = true;
    bool SearchShown = false;
    bool SearchSaid = false;
    TMilliseconds SearchBegan = 0;
    static constexpr TMilliseconds LongSearch = 500; // without the progress window

    bool Prepared = false;       // the pattern tables asked for
    bool TablesBuilding = false; // no sound file: they are being built
    std::uint64_t DrawTicket = 0;
    bool WinWaits = false; // a win came before its start's figure: the records wait for it
    std::map<TKeptFileKind, std::vector<TFileTrouble>> Said; // each file's troubles, said once
    std::vector<TFileNotice> Notice;
    std::optional<TRefusal> Refused;
    // The unfinished games of the sizes not on show; the file's, until the player starts anew.
    std::map<int, TKeptGame> Kept;
    std::shared_ptr<TKeptFile> GamesFile;
    bool KeepTimerRunning = false;
    bool Fresh = true; // nothing has been played since start-up: a kept game may still come
    std::uint64_t RecordsVersion = 0;
    std::uint64_t HistoryVersion = 0;
    std::uint64_t ReviewVersion = 0;
    bool SayOnLoad = false;
    bool DrawPending = false; // a new game's start is being drawn
    bool ClockRunning = false;
    TBoard OnTiles = TBoard::Goal(3); // the board the tiles show

    // Shared with the jobs that read and write them, which may outlive a moment's wait.
    std::map<int, std::shared_ptr<TRecordsBook>> Books;
    std::shared_ptr<THistoryBook> Won;
    bool SayHistoryOnLoad = false;
    bool ReviewOpen = false;
    std::unique_ptr<TReview> Reviewing; // while the review is open, on a width that has one
    std::optional<TBoard> Peeked;
    std::unique_ptr<TJobQueue> Disk;
    std::unique_ptr<TStartDrawer> Drawer;
    std::unique_ptr<TFigureSource> Fewest;
    std::unique_ptr<TTablesWatch> TablesWatch;
};
