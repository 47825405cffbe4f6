// The game's settings (mosaro.ini in the user's configuration folder), for the window and for
// whoever checks what the window remembered.
#pragma once

#include <QSettings>

#include <optional>

#include "settings.h"

inline QSettings GameSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QLatin1String(ApplicationId),
                     QStringLiteral("mosaro"));
}

// A whole number that Settings keeps under Key, if it is one from Least to Most: anything else
// there (a word, a number out of range, one too long to be a number) is as if never chosen.
inline std::optional<int> SettingOf(const QSettings& Settings, const char* Key, int Least,
                                    int Most) {
    bool number = false;
    const qlonglong value =
        Settings.value(QLatin1String(Key)).toString().trimmed().toLongLong(&number);
    if (!number || value < Least || value > Most) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}
