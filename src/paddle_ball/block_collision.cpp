#include "paddle_ball/block_collision.h"

#include <algorithm>

#include "playfield/block_grid.h"
#include "state/game_state.h"
#include "state/sound_cues.h"

void collideBlocks(Ball& ball) {
    int topRow = static_cast<int>(ball.y / cellHeight);
    if (topRow >= gridRows)
        return; // below the grid: every stuck ball and every ball near the paddle
    // The bottom edge's row too, so a ball coming down breaks a block when it
    // meets it instead of sinking half into it first.
    int bottomRow = static_cast<int>((ball.y + ballSize) / cellHeight);
    int row = topRow;
    int column = firstBlockAcross(ball.x, ballSize, row);
    if (column < 0) {
        row = bottomRow;
        column = firstBlockAcross(ball.x, ballSize, row);
        if (column < 0)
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
    return faceMet(ballX, ballY, blockX, blockY);
}

int faceMet(int ballX, int ballY, int blockX, int blockY) {
    int horizontal = std::min(blockX + cellWidth, ballX + ballSize) - std::max(blockX, ballX);
    int vertical = std::min(blockY + cellHeight, ballY + ballSize) - std::max(blockY, ballY);
    return horizontal < vertical ? 1 : -1;
}
