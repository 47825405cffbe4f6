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
#include "game.h"
#include "pattern.h"

// 4x4 levels: 0 is the uniform draw; the others by the fewest moves the start needs.
inline constexpr std::array<TLevel, 5> Levels4 = {{{0, 0}, {20, 29}, {30, 39}, {40, 49}, {50, 80}}};

// The levels of a board of Width: 3x3 and 4x4 by their bands, 5x5 the draw alone.
inline std::span<const TLevel> LevelsOf(int Width) {
    if (Width == 3) {
        return Levels;
    }
    if (Width == 4) {
        return Levels4;
    }
    return std::span<const TLevel>(Levels4).first(1);
}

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
