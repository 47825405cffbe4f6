// A playback's boards and how far it has come.
#include "playback.h"

#include <utility>

TPlayback::TPlayback(TKind Kind, std::vector<TCells> Boards)
    : Sort(Kind), Boards(std::move(Boards)) {}

const TCells* TPlayback::Step() {
    return Finished() ? nullptr : &Boards[Next++];
}
