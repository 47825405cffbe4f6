// The session's settings from the settings file, the pattern tables' places and the records files.
#include "sessionsettings.h"

#include <QtGlobal>

#include "gamesettings.h"
#include "patternfiles.h"
#include "recordsfile.h"

TSessionSettings ChosenSettings(bool ProgressAsLaidOut) {
    // Anything the file holds that is not one of the choices is as if never chosen.
    const QSettings settings = GameSettings();
    TSessionSettings chosen;
    chosen.Width = SettingOf(settings, "size", TBoard::MinWidth, TBoard::MaxWidth).value_or(3);
    chosen.Level = SettingOf(settings, "level", ShuffleLevel, MaxLevels - 1).value_or(0);
    chosen.ShowFewest = settings.value(QStringLiteral("fewest"), false).toBool();
    chosen.ShowProgress = settings.value(QStringLiteral("progress"), ProgressAsLaidOut).toBool();
    chosen.PatternFiles = PatternFiles();
    chosen.RecordsStore = [](int Width) {
        return std::make_unique<TRecordsFile>(TRecordsFile::DefaultPath(Width));
    };
    chosen.HistoryFile = [] { return std::make_unique<TRecordsFile>(TRecordsFile::HistoryPath()); };
    chosen.KeepGames = settings.value(QStringLiteral("keep"), true).toBool();
    chosen.GamesFile = [] { return std::make_unique<TRecordsFile>(TRecordsFile::GamesPath()); };
    chosen.TablesNote = [](const std::string& Note) { qWarning("mosaro: %s", Note.c_str()); };
    return chosen;
}
