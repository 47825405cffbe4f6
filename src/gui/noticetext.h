// What the window says beneath the status about the files it keeps and about a position it was
// given, in its language.
#pragma once

#include <QString>

#include <vector>

#include "session.h"

// Each file's trouble, a line each.
QString NoticeText(const std::vector<TFileNotice>& Notices);
// Why a position was refused.
QString RefusalText(const TRefusal& Refusal);
