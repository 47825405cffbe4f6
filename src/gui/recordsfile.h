// The records file of one board size in the player's settings folder, as the records book keeps
// it: read whole, written whole or not at all, held against other running copies by a lock file.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "recordsbook.h"

class TRecordsFile final : public TSharedFile {
public:
    explicit TRecordsFile(QString Path);
    ~TRecordsFile() override;
    // In the per-user settings folder, under the application's id: the 3x3 board's as it always
    // was, and each larger board's in a file of its own, which an older version never opens.
    static QString DefaultPath(int Width = 3);
    // The history of every game won, beside the records: a file an older version never reads.
    static QString HistoryPath();
    // The unfinished games, in the player's state folder ($XDG_STATE_HOME, by default
    // ~/.local/state): what the game was doing, not what the player has won.
    static QString GamesPath();

    TRead Read(std::string& Text, std::size_t Most) override;
    bool Lock() override;
    void Unlock() override;
    bool Write(const std::string& Text) override;

private:
    QString Path;
    class TLock;
    std::unique_ptr<TLock> Held;
};

// What a trouble of the records file means, as the player reads it.
QString RecordsTroubleText(TFileTrouble Trouble);
// All of them, a line each.
QString RecordsTroublesText(const std::vector<TFileTrouble>& Troubles);
// The same for the history of won games.
QString HistoryTroubleText(TFileTrouble Trouble);
QString HistoryTroublesText(const std::vector<TFileTrouble>& Troubles);
