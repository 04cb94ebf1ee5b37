#include "shot_planner.h"

#include <cmath>

#include "grid_cell.h"

namespace {

constexpr double pi = 3.14159265358979323846;

bool blockAt(const std::array<bool, 768>& blocks, int column, int row) {
    if (column < 0 || column >= 24 || row < 0 || row >= 32)
        return false;
    return blocks[static_cast<std::size_t>(cellIndex(column, row))];
}

// The cells the game tests for the ball at (x, y): its top and bottom rows,
// its left and right columns.
bool meetsBlock(const std::array<bool, 768>& blocks, double x, double y) {
    int left = static_cast<int>(x / 32), right = static_cast<int>((x + 8) / 32);
    int top = static_cast<int>(y / 16), bottom = static_cast<int>((y + 8) / 16);
    return blockAt(blocks, left, top) || blockAt(blocks, right, top) ||
           blockAt(blocks, left, bottom) || blockAt(blocks, right, bottom);
}

} // namespace

bool reachesTop(const std::array<bool, 768>& blocks, double landingX, double offset,
                int paddleWidth, double bounceSpeed) {
    // The game's bounce: 210 degrees at the paddle's left end to 330 at its right.
    double angle = 210 + (offset + 8) / (paddleWidth + 8) * 120;
    double radians = angle * pi / 180;
    // Pixels across per pixel up.
    double slope = 400 * std::cos(radians) / (bounceSpeed * -std::sin(radians));
    double x = landingX;
    for (double y = 692; y >= 0; y -= 2) {
        x += slope * 2;
        if (x > 760) {
            x = 1520 - x;
            slope = -slope;
        } else if (x < 0) {
            x = -x;
            slope = -slope;
        }
        if (meetsBlock(blocks, x, y))
            return false;
    }
    return true;
}
