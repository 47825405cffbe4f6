// New 4x4 games of a level: a start whose fewest moves lie in the level's band, drawn by random
// slides or a uniform draw and an optimal solve of each candidate.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "board.h"
#include "pattern.h"
#include "widths.h"

struct TLevelDraw {
    TBoard Board = TBoard::Goal(4); // the start
    // A fewest-moves solution from it (cells as TBoard::AfterSlide takes them); its size is the
    // distance.
    std::vector<int> Cells;
    int Tries = 0;           // candidates solved
    std::uint64_t Nodes = 0; // positions the solves evaluated, all tries together
};

// A board whose distance lies in Band (0 < Least <= Most <= 80), with its solution. Empty only
// when Break is set. Not uniform among the boards at a distance. A band that starts below 50 gets
// a distance drawn evenly from it (a walk aims at 52 at most, so a band reaching above
// that is drawn from its lower part); one from 50 up follows the uniform draw's own spread there.
std::optional<TLevelDraw> DrawFourInBand(const TLevel& Band, const TPatternTables& Tables,
                                         std::mt19937& Generator,
                                         const std::atomic<bool>* Break = nullptr);
