// The records of one board size as a file keeps them: read once, each win merged into the file
// as it stands at the save, under a lock, so that other running copies' wins are kept too. The
// file itself is the store's, which the GUI implements; the rules of reading, keeping and saving
// are here.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "records.h"

enum class TRecordsTrouble : std::uint8_t {
    Unreadable, // the file is there but cannot be read, or is far too big to be ours
    Foreign,    // not this version's records: left alone, this run's wins kept in memory
    Corrupt,    // some lines were not sound records: the sound ones are kept
    CannotSave, // the last save failed: tried again at the next win and at the end
};

// One file of text, read and written whole, shared with other running copies of the game.
class TRecordsStore {
public:
    enum class TRead : std::uint8_t { Missing, Read, Unreadable };
    virtual ~TRecordsStore() = default;
    // The file as it is now, if it is no longer than Most bytes.
    virtual TRead Read(std::string& Text, std::size_t Most) = 0;
    // Holds the file against other copies' saves for a moment; false when it could not be had.
    virtual bool Lock() = 0;
    virtual void Unlock() = 0;
    // Replaces the file whole or not at all; false when it could not.
    virtual bool Write(const std::string& Text) = 0;
};

// Any thread may call any function: Load and Save read and write the store (call them off the
// GUI thread, one at a time); the others only look at what is in memory.
class TRecordsBook final {
public:
    explicit TRecordsBook(std::unique_ptr<TRecordsStore> Store);

    // Reads the file the first time it is called; later calls do nothing.
    void Load();
    bool Loaded() const;
    // Notes a won game in memory; true when it is its level's best. Save puts it in the file.
    bool AddWin(const TWin& Win);
    // Merges the wins not yet saved into the file as it is now, writing it whole. A file that
    // could not be read, or that is not ours, is left as it is; wins that could not be saved are
    // kept for the next save. True when nothing is left unsaved that a save could keep.
    bool Save();
    bool Unsaved() const;

    // The file's records as last read, with this run's wins.
    TRecords Records() const;
    // What is wrong with the file, reading troubles first; none when all is well.
    std::vector<TRecordsTrouble> Troubles() const;

    // Far beyond any records file of ours: a bigger one is not ours, and is not read.
    static constexpr std::size_t LargestFile = 64 * 1024;

private:
    enum class TState : std::uint8_t { Fine, Unreadable, Foreign };
    struct TReading {
        TState State = TState::Fine;
        TRecords Records;
        bool Corrupt = false;
    };
    TReading Read();
    static TRecords With(TRecords Records, const std::vector<TWin>& Wins);

    const std::unique_ptr<TRecordsStore> Store; // used by Load and Save only
    mutable std::mutex Lock;                    // guards all below; never held over the store
    bool IsLoaded = false;
    TState State = TState::Fine;
    TRecords OnDisk;          // the file as last read
    std::vector<TWin> Wins;   // this run's wins not yet in the file, oldest first
    bool ReadCorrupt = false; // the last reading left lines out
    bool SaveFailed = false;
};
