// A file of the game's that other running copies share, as a book keeps it: read once, this run's
// entries kept on top of it, and each save merging them into the file as it stands then, under a
// lock, so that no copy's entries overwrite another's. The file itself is the store's, which the
// GUI implements; the rules of reading, keeping and saving are here, one for every such file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TFileTrouble : std::uint8_t {
    Unreadable, // the file is there but cannot be read, or is far too big to be ours
    Foreign,    // not this version's: left alone, this run's entries kept in memory
    Corrupt,    // some lines were not sound: the sound ones are kept
    CannotSave, // the last save failed: tried again at the next save and at the end
};

// One file of text, read and written whole, shared with other running copies of the game.
class TSharedFile {
public:
    enum class TRead : std::uint8_t { Missing, Read, Unreadable };
    virtual ~TSharedFile() = default;
    // The file as it is now, if it is no longer than Most bytes.
    virtual TRead Read(std::string& Text, std::size_t Most) = 0;
    // Holds the file against other copies' saves for a moment; false when it could not be had.
    virtual bool Lock() = 0;
    virtual void Unlock() = 0;
    // Replaces the file whole or not at all; false when it could not.
    virtual bool Write(const std::string& Text) = 0;
};

// What a file of a kind holds once read.
template <typename TContent> struct TFileText {
    TContent Content;
    bool Corrupt = false;
    bool Foreign = false; // not this version's: nothing read, never to be written
};

// TKind says what the file holds: TContent, the TEntry a run adds to it, Parse (text to a
// TFileText), Serialise (content to text), Add (an entry to content) and Largest (bytes).
// Any thread may call any function: Load and Save read and write the store (call them off the
// GUI thread, one at a time); the others only look at what is in memory.
template <typename TKind> class TFileBook final {
public:
    using TContent = typename TKind::TContent;
    using TEntry = typename TKind::TEntry;

    explicit TFileBook(std::unique_ptr<TSharedFile> Store) : Store(std::move(Store)) {}

    // Reads the file the first time it is called; later calls do nothing.
    void Load() {
        {
            const std::lock_guard<std::mutex> hold(Lock);
            if (IsLoaded) {
                return;
            }
        }
        const TReading reading = Read();
        const std::lock_guard<std::mutex> hold(Lock);
        IsLoaded = true;
        State = reading.State;
        OnDisk = reading.Text.Content;
        ReadCorrupt = reading.Text.Corrupt;
    }
    bool Loaded() const {
        const std::lock_guard<std::mutex> hold(Lock);
        return IsLoaded;
    }
    // Notes an entry in memory; Save puts it in the file.
    void Add(const TEntry& Entry) {
        const std::lock_guard<std::mutex> hold(Lock);
        Entries.push_back(Entry);
    }
    // Merges the entries not yet saved into the file as it is now, writing it whole. A file that
    // could not be read, or that is not ours, is left as it is; entries that could not be saved
    // are kept for the next save. True when nothing is left unsaved that a save could keep.
    bool Save() {
        Load();
        std::vector<TEntry> saving;
        {
            const std::lock_guard<std::mutex> hold(Lock);
            if (State != TState::Fine) {
                SaveFailed = false;
                return true;
            }
            saving = Entries;
        }
        if (!Store->Lock()) {
            const std::lock_guard<std::mutex> hold(Lock);
            SaveFailed = true;
            return false;
        }
        // Another copy of the game may have saved since this one read the file.
        const TReading reading = Read();
        bool written = false;
        TContent merged;
        if (reading.State == TState::Fine) {
            merged = With(reading.Text.Content, saving);
            written = Store->Write(TKind::Serialise(merged));
        }
        Store->Unlock();
        const std::lock_guard<std::mutex> hold(Lock);
        State = reading.State;
        if (reading.State != TState::Fine) {
            // Turned unreadable or foreign since: not ours to write, and nothing more to try.
            SaveFailed = false;
            return true;
        }
        ReadCorrupt = ReadCorrupt || reading.Text.Corrupt;
        OnDisk = written ? merged : reading.Text.Content;
        if (written) {
            // Entries noted while the file was being written wait for the next save.
            Entries.erase(Entries.begin(),
                          Entries.begin() + static_cast<std::ptrdiff_t>(saving.size()));
        }
        SaveFailed = !written;
        return written;
    }
    bool Unsaved() const {
        const std::lock_guard<std::mutex> hold(Lock);
        return State == TState::Fine && !Entries.empty();
    }
    // The file's content as last read, with this run's entries.
    TContent Content() const {
        const std::lock_guard<std::mutex> hold(Lock);
        return With(OnDisk, Entries);
    }
    // What is wrong with the file, reading troubles first; none when all is well.
    std::vector<TFileTrouble> Troubles() const {
        const std::lock_guard<std::mutex> hold(Lock);
        std::vector<TFileTrouble> troubles;
        if (State == TState::Unreadable) {
            troubles.push_back(TFileTrouble::Unreadable);
        } else if (State == TState::Foreign) {
            troubles.push_back(TFileTrouble::Foreign);
        } else if (ReadCorrupt) {
            troubles.push_back(TFileTrouble::Corrupt);
        }
        if (SaveFailed) {
            troubles.push_back(TFileTrouble::CannotSave);
        }
        return troubles;
    }

private:
    enum class TState : std::uint8_t { Fine, Unreadable, Foreign };
    struct TReading {
        TState State = TState::Fine;
        TFileText<TContent> Text;
    };
    TReading Read() {
        TReading reading;
        std::string text;
        const TSharedFile::TRead read = Store->Read(text, TKind::Largest);
        if (read == TSharedFile::TRead::Missing) {
            return reading;
        }
        if (read == TSharedFile::TRead::Unreadable) {
            reading.State = TState::Unreadable;
            return reading;
        }
        reading.Text = TKind::Parse(text);
        if (reading.Text.Foreign) {
            reading.State = TState::Foreign;
            reading.Text = {};
        }
        return reading;
    }
    static TContent With(TContent Content, const std::vector<TEntry>& Entries) {
        for (const TEntry& entry : Entries) {
            TKind::Add(Content, entry);
        }
        return Content;
    }

    const std::unique_ptr<TSharedFile> Store; // used by Load and Save only
    mutable std::mutex Lock;                  // guards all below; never held over the store
    bool IsLoaded = false;
    TState State = TState::Fine;
    TContent OnDisk;             // the file as last read
    std::vector<TEntry> Entries; // this run's entries not yet in the file, oldest first
    bool ReadCorrupt = false;    // the last reading left lines out
    bool SaveFailed = false;
};
