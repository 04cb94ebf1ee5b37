#include "presentation/draw_frame.h"

#include "state/game_state.h"

namespace {

void drawBlocks() {
    for (int column = 0; column < gridColumns; ++column)
        for (int row = 0; row < gridRows; ++row)
            if (grid[column + row * gridColumns] > 0)
                drawImage(blockImage, static_cast<float>(column * cellWidth),
                          static_cast<float>(row * cellHeight), 0);
}

// The leaving paddle slides one paddle width, from against the right wall to
// out of the window, over the run, as one copy, whatever its width was.
void drawLeavingPaddle() {
    float x = exitRunStartX + (1 - escapeTimer / exitRunSeconds) * normalPaddleWidth;
    drawImage(paddleImage, x, paddleTop, 0);
}

void drawPaddle() {
    drawImage(paddleImage, paddleX, paddleTop, 0);
    // Flush with the right end; capsules test it half the width on, the same place at 128.
    if (powers & powerEnlarge)
        drawImage(paddleImage, paddleX + paddleWidth - normalPaddleWidth, paddleTop, 0);
}

} // namespace

void drawFrame() {
    drawBlocks();
    if (escapeTimer > 0) {
        drawLeavingPaddle();
        return;
    }
    if (deathTimer == 0)
        drawPaddle();
    for (int i = 0; i < balls.count(); ++i)
        drawImage(balls.item(i).image, balls.item(i).x, balls.item(i).y, 0);
    for (int i = 0; i < lasers.count(); ++i)
        drawImage(laserImage, lasers.item(i).x, lasers.item(i).y, 0);
    for (int i = 0; i < lives; ++i)
        drawImage(lifeImage, static_cast<float>(i * lifeIconSpacing + lifeIconsX), lifeIconsY, 0);
    if (skipOpen == 1)
        drawImage(skipImage, exitMarkerX, exitMarkerY, 0);
}
