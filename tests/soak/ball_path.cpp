/*
 * Steps a ball frame by frame through a private copy of the grid until it reaches the paddle's
 * line or the forecast runs out. Each step moves it, mirrors it off the walls, tests for landing,
 * then breaks a block. The other functions supply the inputs: the live grid's copy, the held ball
 * and a distance table.
 */
#include "ball_path.h"

#include <algorithm>
#include <cmath>

#include "grid_cell.h"

namespace {

bool blockIn(const GridCopy& cells, int column, int row) {
    return column >= 0 && column < gridColumns && row >= 0 && row < gridRows &&
           cells[cellIndex(column, row)] > 0;
}

// One ball's block hit in one frame, top edge's row first, then the bottom
// edge's; reverses the component the hit face decides.
bool breakBlock(float x, float y, float& xVel, float& yVel, GridCopy& cells) {
    int left = static_cast<int>(x / 32);
    int right = static_cast<int>((x + 8) / 32);
    int top = static_cast<int>(y / 16);
    // Below the grid neither row can hold a block; a bottom edge just past the last row is left to
    // blockIn to reject.
    if (top >= gridRows)
        return false;
    for (int row : {top, static_cast<int>((y + 8) / 16)}) {
        for (int column : {left, right}) {
            if (!blockIn(cells, column, row))
                continue;
            cells[cellIndex(column, row)] = 0;
            int ballX = static_cast<int>(x);
            int ballY = static_cast<int>(y);
            // The smaller overlap names the face. A ball at (30, 20) against the block at (32, 16)
            // overlaps 6 across and 8 down, so xVel flips; a tie flips yVel.
            int across = std::min(column * 32 + 32, ballX + 8) - std::max(column * 32, ballX);
            int down = std::min(row * 16 + 16, ballY + 8) - std::max(row * 16, ballY);
            if (across < down)
                xVel = -xVel;
            else
                yVel = -yVel;
            // Stopping at the first hit keeps it to one block and one reversal a frame.
            return true;
        }
    }
    return false;
}

} // namespace

BallPath followBall(float x, float y, float xVel, float yVel, GridCopy& cells,
                    const CellDistances* distances) {
    BallPath path;
    for (float t = forecastFrameSeconds; t <= forecastSeconds; t += forecastFrameSeconds) {
        x += xVel * forecastFrameSeconds;
        y += yVel * forecastFrameSeconds;
        if (x > 760) {
            // 760 is the 768 pixel field less the ball's 8, so 765 folds back to 755.
            x = 1520 - x;
            xVel = -xVel;
        } else if (x < 0) {
            x = -x;
            xVel = -xVel;
        }
        if (y < 0) {
            y = -y;
            yVel = -yVel;
        }
        // Tested before the blocks, so the landing frame breaks nothing.
        if (y + 8 > paddleTop) {
            path.lands = true;
            path.landingX = x;
            path.landingY = y;
            path.seconds = t;
            return path;
        }
        if (breakBlock(x, y, xVel, yVel, cells))
            ++path.blocksBroken;
        // The bound keeps the index inside the table, which goes stale once a block breaks.
        if (distances && y + 4 < gridRows * cellHeight) {
            int cell = cellIndex(static_cast<int>((x + 4) / 32), static_cast<int>((y + 4) / 16));
            path.closestToBlock = std::min(path.closestToBlock, (*distances)[cell]);
        }
    }
    path.seconds = forecastSeconds;
    return path;
}

const Ball* heldBall() {
    for (const Ball& ball : balls)
        if (ball.stuck)
            return &ball;
    return nullptr;
}

GridCopy copyOfGrid() {
    GridCopy cells{};
    std::copy(std::begin(grid), std::end(grid), cells.begin());
    return cells;
}

CellDistances distancesToBlocks(const GridCopy& cells) {
    CellDistances distances;
    // With no blocks left, every distance stays at 1e9.
    distances.fill(1e9f);
    for (int block = 0; block < gridCells; ++block) {
        if (cells[block] <= 0)
            continue;
        for (int cell = 0; cell < gridCells; ++cell) {
            float across = static_cast<float>((cell % gridColumns - block % gridColumns) * 32);
            float down = static_cast<float>((cell / gridColumns - block / gridColumns) * 16);
            distances[cell] = std::min(distances[cell], std::hypot(across, down));
        }
    }
    return distances;
}
