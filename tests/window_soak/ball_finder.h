// Finding the game's balls in a screenshot. The ball is drawn with bilinear
// filtering at fractional positions and alpha-tested, so it is compared with
// the picture its image makes at each quarter-pixel offset, within a tolerance.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "program_under_test.h"

// The ball as drawn with its top-left corner at (column + dx, row + dy):
// 9 x 9 pixels from (column, row), since a fractional offset spreads it over one more.
struct BallPicture {
    double dx = 0, dy = 0;               // pixels, 0 to 0.75
    std::array<std::uint32_t, 81> rgb{}; // 0xRRGGBB, row by row
    std::array<bool, 81> drawn{};        // false where the alpha test discards the pixel
};

struct BallTemplate {
    std::vector<BallPicture> pictures; // one per quarter-pixel offset in x and y
};

// Reads the shipped ball image; throws std::runtime_error when it cannot.
BallTemplate loadBallTemplate(const std::string& path);

struct BallSighting {
    double x = 0; // left edge, client pixels, to a quarter pixel
    double y = 0; // top edge
};

std::vector<BallSighting> findBalls(const Screenshot& shot, const BallTemplate& ball);
