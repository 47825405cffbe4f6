// The game's settings (mosaro.ini in the user's configuration folder), for the window and for
// whoever checks what the window remembered.
#pragma once

#include <QSettings>

#include "settings.h"

inline QSettings GameSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QLatin1String(ApplicationId),
                     QStringLiteral("mosaro"));
}
