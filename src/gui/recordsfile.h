// The records as a file in the player's settings folder: this run's wins are merged into the file
// as it stands at each save, under a lock, so that other running copies' wins are kept too.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "records.h"

class TRecordsFile final {
    Q_DECLARE_TR_FUNCTIONS(TRecordsFile)

public:
    explicit TRecordsFile(QString Path);
    // In the per-user settings folder, under the application's id: the 3x3 board's as it always
    // was, and each larger board's in a file of its own, which an older version never opens.
    static QString DefaultPath(int Width = 3);

    // Reads the file the first time it is called. Returns what went wrong with it, to be told to
    // the player, or an empty text; the records that could be read are kept either way.
    QString Load();
    // Notes a won game in memory; true when it is its level's best. Save puts it in the file.
    bool AddWin(const TWin& Win);
    // Merges the wins not yet saved into the file as it is now and writes it whole or not at all.
    // A file that could not be read, or that is not ours, is left as it is. Returns what went
    // wrong, or an empty text; wins that could not be saved are tried again at the next save.
    QString Save();

    // The file's records as last read, with this run's wins.
    TRecords Records() const;
    // What is wrong with the file, reading and saving alike, or an empty text.
    QString Problem() const;

private:
    enum class TState { Fine, Unreadable, Foreign };

    // Reads the file as it is now into Read; sets the state and returns the reading's trouble.
    QString Read();

    QString Path;
    bool Loaded = false;
    TState State = TState::Fine;
    TRecords OnDisk;  // the file as last read
    TRecords Unsaved; // this run's wins not yet in the file
    QString ReadTrouble;
    QString SaveTrouble;
};
