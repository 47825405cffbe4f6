// The status line's text for what the session says, in the window's language: the 3x3 game's
// own texts stay English in both, as they always were.
#pragma once

#include <QString>

#include "session.h"

QString StatusText(const TStatus& Status);
