// The records of one board size as a file keeps them, and the history of every game won: both
// shared with other running copies of the game, each save merging into the file as it stands.
#pragma once

#include <string_view>

#include "filebook.h"
#include "history.h"
#include "records.h"

struct TRecordsKind {
    using TContent = TRecords;
    using TEntry = TWin;
    // Far beyond any records file of ours: a bigger one is not ours, and is not read.
    static constexpr std::size_t Largest = 64 * 1024;
    static TFileText<TRecords> Parse(std::string_view Text) {
        const TRecords::TParsed parsed = TRecords::Parse(Text);
        return {parsed.Records, parsed.Corrupt, parsed.Foreign};
    }
    static std::string Serialise(const TRecords& Records) { return Records.Serialise(); }
    // A win that does not count for the records changes nothing.
    static void Add(TRecords& Records, const TWin& Win) { Records.AddWin(Win); }
};
using TRecordsBook = TFileBook<TRecordsKind>;

struct THistoryKind {
    using TContent = THistory;
    using TEntry = TWonGame;
    // Some 35 bytes a game: room for hundreds of thousands of them.
    static constexpr std::size_t Largest = 64 * 1024 * 1024;
    static TFileText<THistory> Parse(std::string_view Text) {
        THistory::TParsed parsed = THistory::Parse(Text);
        return {std::move(parsed.History), parsed.Corrupt, parsed.Foreign};
    }
    static std::string Serialise(const THistory& History) { return History.Serialise(); }
    static void Add(THistory& History, const TWonGame& Game) { History.Add(Game); }
};
using THistoryBook = TFileBook<THistoryKind>;
