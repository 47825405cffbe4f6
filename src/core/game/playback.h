// A playback: boards shown one at a time, on a timer or at the player's request. A solution's
// boards are steps the game takes; a replay's are the game's own past, shown over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board.h"

class TPlayback final {
public:
    enum class TKind : std::uint8_t { Solution, Replay };

    TPlayback() = default;
    TPlayback(TKind Kind, std::vector<TBoard> Boards);

    bool IsReplay() const { return Sort == TKind::Replay; }
    // How many boards have been shown: the index of the next one.
    std::size_t StepIndex() const { return Next; }
    std::size_t Count() const { return Boards.size(); }
    const std::vector<TBoard>& Steps() const { return Boards; }
    bool Finished() const { return Next >= Boards.size(); }
    // The next board, now counted as shown; nullptr once every board has been.
    const TBoard* Step();

private:
    TKind Sort = TKind::Solution;
    std::vector<TBoard> Boards;
    std::size_t Next = 0;
};
