// A player's forecast of one ball: where and when it next comes down to the
// paddle's line, and what it breaks on the way, on a copy of the grid. It
// moves the ball in steps of a 60 Hz frame by the rules of ball motion and
// block collision, so it sees walls, rebounds off blocks and a fast ball
// slipping past a row as the game does; it never touches the game state.
#pragma once

#include <array>

#include "state/game_state.h"

using GridCopy = std::array<int, gridCells>;
// Pixels from each cell's centre to the nearest block's centre.
using CellDistances = std::array<float, gridCells>;

struct BallPath {
    bool lands = false;          // came down to the paddle's line within the forecast
    float landingX = 0;          // the ball's left edge in the frame it meets the paddle
    float landingY = 0;          // and its top edge
    float seconds = 0;           // until then, or the whole forecast when it does not land
    int blocksBroken = 0;        // on the way
    float closestToBlock = 1e9f; // pixels, from the ball's centre; only with distances given
};

constexpr float forecastFrameSeconds = 1.0f / 60;
constexpr float forecastSeconds = 15;

// Follows a free ball from (x, y) at (xVel, yVel) until it comes down to the
// paddle's line. The grid copy loses the blocks the ball breaks. The cell
// distances, when given, must belong to the copy as it was at the start.
BallPath followBall(float x, float y, float xVel, float yVel, GridCopy& cells,
                    const CellDistances* distances = nullptr);

GridCopy copyOfGrid();
// The ball held on the paddle (served or caught), which a player releases;
// nullptr when none is.
const Ball* heldBall();
CellDistances distancesToBlocks(const GridCopy& cells);
