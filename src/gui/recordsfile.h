// The records as a file in the player's settings folder: read once, written whole or not at all.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "records.h"

class TRecordsFile final {
    Q_DECLARE_TR_FUNCTIONS(TRecordsFile)

public:
    explicit TRecordsFile(QString Path);
    // In the per-user settings folder, under the application's id.
    static QString DefaultPath();

    // Reads the file the first time it is called. Returns what went wrong with it, to be told to
    // the player, or an empty text; the records that could be read are kept either way.
    QString Load();
    // Replaces the file by the records through a temporary file. Returns what went wrong, or an
    // empty text. A file that could not be read is left as it is.
    QString Save();

    TRecords Records;

private:
    QString Path;
    bool Loaded = false;
    bool Unreadable = false;
    QString Trouble; // what went wrong in the reading
};
