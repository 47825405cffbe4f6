// The records book: the file read once, this run's wins on top of it, and saves that merge.
#include "recordsbook.h"

#include <utility>

// Keeps this run's wins apart from the records last read or written, and works out the current
// records by replaying those wins on a copy. Load fills the read side once and AddWin appends to
// the list. Save takes the store's lock, reads the records afresh, adds the wins, writes the sum
// and then drops the wins it wrote. The mutex guards the shared fields but is not held while the
// store reads or writes, so AddWin and Records need not wait for the disk.
TRecordsBook::TRecordsBook(std::unique_ptr<TRecordsStore> Store) : Store(std::move(Store)) {}

TRecordsBook::TReading TRecordsBook::Read() {
    TReading reading;
    std::string text;
    const TRecordsStore::TRead read = Store->Read(text, LargestFile);
    if (read == TRecordsStore::TRead::Missing) {
        // A missing file ends in the same default state as a file read well, so Save goes on to
        // write one.
        return reading;
    }
    if (read == TRecordsStore::TRead::Unreadable) {
        reading.State = TState::Unreadable;
        return reading;
    }
    const TRecords::TParsed parsed = TRecords::Parse(text);
    if (parsed.Foreign) {
        reading.State = TState::Foreign;
        return reading;
    }
    reading.Records = parsed.Records;
    reading.Corrupt = parsed.Corrupt;
    return reading;
}

void TRecordsBook::Load() {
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
    OnDisk = reading.Records;
    ReadCorrupt = reading.Corrupt;
}

bool TRecordsBook::Loaded() const {
    const std::lock_guard<std::mutex> hold(Lock);
    return IsLoaded;
}

TRecords TRecordsBook::With(TRecords Records, const std::vector<TWin>& Wins) {
    for (const TWin& win : Wins) {
        Records.AddWin(win);
    }
    return Records;
}

bool TRecordsBook::AddWin(const TWin& Win) {
    const std::lock_guard<std::mutex> hold(Lock);
    if (!Win.Counts()) {
        return false;
    }
    // The sum is taken before the win is appended, so the win is measured against the earlier ones
    // and not against itself.
    TRecords all = With(OnDisk, Wins);
    Wins.push_back(Win);
    return all.AddWin(Win);
}

bool TRecordsBook::Save() {
    Load();
    std::vector<TWin> saving;
    {
        const std::lock_guard<std::mutex> hold(Lock);
        if (State != TState::Fine) {
            SaveFailed = false;
            // True means there is nothing more to try, not that the wins were written.
            return true;
        }
        saving = Wins;
    }
    if (!Store->Lock()) {
        const std::lock_guard<std::mutex> hold(Lock);
        SaveFailed = true;
        return false;
    }
    // Another copy of the game may have saved since this one read the file.
    const TReading reading = Read();
    bool written = false;
    TRecords merged;
    if (reading.State == TState::Fine) {
        merged = With(reading.Records, saving);
        written = Store->Write(merged.Serialise());
    }
    Store->Unlock();
    const std::lock_guard<std::mutex> hold(Lock);
    State = reading.State;
    if (reading.State != TState::Fine) {
        // Turned unreadable or foreign since: not ours to write, and nothing more to try.
        SaveFailed = false;
        return true;
    }
    ReadCorrupt = ReadCorrupt || reading.Corrupt;
    // After a failed write the wins stay in the list, so OnDisk must not hold them too, or Records
    // would count them twice.
    OnDisk = written ? merged : reading.Records;
    // AddWin appends at the end, so with 3 wins saved and 1 noted meanwhile, the first 3 go and
    // the last stays.
    if (written) {
        // Wins noted while the file was being written wait for the next save.
        Wins.erase(Wins.begin(), Wins.begin() + static_cast<std::ptrdiff_t>(saving.size()));
    }
    SaveFailed = !written;
    return written;
}

bool TRecordsBook::Unsaved() const {
    const std::lock_guard<std::mutex> hold(Lock);
    return State == TState::Fine && !Wins.empty();
}

TRecords TRecordsBook::Records() const {
    const std::lock_guard<std::mutex> hold(Lock);
    return With(OnDisk, Wins);
}

std::vector<TRecordsTrouble> TRecordsBook::Troubles() const {
    const std::lock_guard<std::mutex> hold(Lock);
    std::vector<TRecordsTrouble> troubles;
    if (State == TState::Unreadable) {
        troubles.push_back(TRecordsTrouble::Unreadable);
    } else if (State == TState::Foreign) {
        troubles.push_back(TRecordsTrouble::Foreign);
    } else if (ReadCorrupt) {
        troubles.push_back(TRecordsTrouble::Corrupt);
    }
    if (SaveFailed) {
        troubles.push_back(TRecordsTrouble::CannotSave);
    }
    return troubles;
}
