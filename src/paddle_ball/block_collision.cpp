#include "block_collision.h"

#include <algorithm>

#include "block_grid.h"
#include "game_state.h"
#include "sound_cues.h"

namespace {

// The first of (leftColumn, row) and (rightColumn, row) that holds a block.
bool findBlockInRow(int leftColumn, int rightColumn, int row, int& hitColumn) {
    if (leftColumn >= 0 && blockAt(leftColumn, row)) {
        hitColumn = leftColumn;
        return true;
    }
    if (rightColumn < gridColumns && blockAt(rightColumn, row)) {
        hitColumn = rightColumn;
        return true;
    }
    return false;
}

} // namespace

void collideBlocks(Ball& ball) {
    int leftColumn = static_cast<int>(ball.x / 32);
    int rightColumn = static_cast<int>((ball.x + 8) / 32);
    int topRow = static_cast<int>(ball.y / 16);
    if (topRow >= gridRows)
        return; // below the grid: every stuck ball and every ball near the paddle
    // The bottom edge's row too, so a ball coming down breaks a block when it
    // meets it instead of sinking half into it first.
    int bottomRow = static_cast<int>((ball.y + 8) / 16);
    int column = 0;
    int row = topRow;
    if (!findBlockInRow(leftColumn, rightColumn, row, column)) {
        row = bottomRow;
        if (!findBlockInRow(leftColumn, rightColumn, row, column))
            return;
    }
    destroyBlock(column, row);
    int side = hitSide(static_cast<int>(ball.x), static_cast<int>(ball.y), column * cellWidth,
                       row * cellHeight);
    if (side == 1)
        ball.xVel = -ball.xVel;
    else
        ball.yVel = -ball.yVel;
}

int hitSide(int ballX, int ballY, int blockX, int blockY) {
    cueBlockHit();
    int horizontal = std::min(blockX + 32, ballX + 8) - std::max(blockX, ballX);
    int vertical = std::min(blockY + 16, ballY + 8) - std::max(blockY, ballY);
    return horizontal < vertical ? 1 : -1;
}
