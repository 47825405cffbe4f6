// What the session starts from: the player's last choices as the settings file keeps them, and
// where the program's files are.
#pragma once

#include "session.h"

// ProgressAsLaidOut: Show Progress before the player ever chose.
TSessionSettings ChosenSettings(bool ProgressAsLaidOut);
