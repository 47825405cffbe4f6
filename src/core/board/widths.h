// What each width of board offers the player: how its answers are found, its levels, the fewest
// moves, and whether its first level is the untimed shuffle. The one place that says so.
#pragma once

#include <array>
#include <span>

// How a new game starts: level 0 is the shuffle or the uniform draw; the others start at an exact
// distance from the goal, drawn from their band.
struct TLevel {
    int Least;
    int Most;
};
inline constexpr int ShuffleLevel = 0;
inline constexpr int ShuffleMoves = 1001;
// The most levels any width has, the shuffle's among them: what a level's number stays below.
inline constexpr int MaxLevels = 5;

// 3x3 levels: 0 is the 1001 random slides; the others by the fewest moves the start needs.
inline constexpr std::array<TLevel, MaxLevels> Levels = {
    {{0, 0}, {10, 14}, {15, 20}, {21, 25}, {26, 31}}};
// 4x4 levels: 0 is the uniform draw; the others by the fewest moves the start needs.
inline constexpr std::array<TLevel, MaxLevels> Levels4 = {
    {{0, 0}, {20, 29}, {30, 39}, {40, 49}, {50, 80}}};

struct TWidthOffer {
    // Next Move and Solve give the fewest moves; on a width without it, a good solution.
    bool Optimal;
    // The fewest moves from any board can be had in a player's time: the fewest-moves field, the
    // win against the start's figure, the review.
    bool Fewest;
    // Level 0 first; a width with only it has no levels to choose.
    std::span<const TLevel> Levels;
    // Level 0 is the 1001-slide shuffle, neither timed nor kept in the records; elsewhere it is
    // the uniform draw, a game like any level's.
    bool UntimedShuffle;

    bool HasLevels() const { return Levels.size() > 1; }
    bool IsShuffle(int Level) const { return UntimedShuffle && Level == ShuffleLevel; }
};

// The offer of a width from 3 to 5; any other width is offered the 5x5's plain draw.
constexpr TWidthOffer Offer(int Width) {
    if (Width == 3) {
        return {true, true, Levels, true};
    }
    if (Width == 4) {
        return {true, true, Levels4, false};
    }
    return {false, false, std::span<const TLevel>(Levels4).first(1), false};
}
