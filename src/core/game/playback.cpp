// A playback's boards and how far it has come.
#include "playback.h"

#include <utility>

TPlayback::TPlayback(TKind Kind, std::vector<TBoard> Boards)
    : Sort(Kind), Boards(std::move(Boards)) {}

const TBoard* TPlayback::Step() {
    return Finished() ? nullptr : &Boards[Next++];
}
