#include "presentation/draw_frame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "powerups/capsules.h"
#include "state/game_state.h"

namespace {

// The grid the kept layer shows, and whether it shows one: the blocks are
// drawn into the layer only when a block breaks or a level loads, and each
// frame begins with a copy of it.
std::array<int, gridCells> layerGrid{};
bool layerCurrent = false;

void drawBlock(int column, int row) {
    drawImage(blockImage, static_cast<float>(column * cellWidth),
              static_cast<float>(row * cellHeight), 0);
}

void drawBlocks() {
    for (int column = 0; column < gridColumns; ++column)
        for (int row = 0; row < gridRows; ++row)
            if (grid[column + row * gridColumns] > 0)
                drawBlock(column, row);
}

// The black field with every block on it, from the kept layer, drawn anew
// when the grid differs from the one it holds or the device holds none.
// Without a kept layer the blocks go straight into the frame, black already.
void showBlocks() {
    if (layerCurrent && std::equal(layerGrid.begin(), layerGrid.end(), grid) && showKeptLayer())
        return;
    layerCurrent = startKeptLayer();
    drawBlocks();
    if (!layerCurrent)
        return;
    endKeptLayer();
    std::copy(grid, grid + gridCells, layerGrid.begin());
    showKeptLayer();
}

// Blocks cover falling capsules. The capsules are drawn over the layer, so
// every block whose picture meets a capsule's is drawn over them again, in
// the order the layer drew them: each pixel then ends as drawing capsules
// first and all the blocks after would leave it. A quad fills only the
// pixels whose centres it covers, so a capsule at a fraction of a pixel
// stays inside its own rectangle.
void coverCapsulesWithBlocks(int capsules) {
    std::array<bool, gridCells> covering{};
    bool any = false;
    for (int i = 0; i < capsules && i < powerUps.count(); ++i) {
        const PowerUp& capsule = powerUps.item(i);
        float left = capsule.x;
        float top = capsule.y;
        float right = capsule.x + static_cast<float>(capsule.image->width);
        float bottom = capsule.y + static_cast<float>(capsule.image->height);
        int firstColumn =
            std::max(0, static_cast<int>(std::floor((left - static_cast<float>(blockImage->width)) /
                                                    cellWidth)));
        int lastColumn = std::min(gridColumns - 1, static_cast<int>(std::floor(right / cellWidth)));
        int firstRow =
            std::max(0, static_cast<int>(std::floor((top - static_cast<float>(blockImage->height)) /
                                                    cellHeight)));
        int lastRow = std::min(gridRows - 1, static_cast<int>(std::floor(bottom / cellHeight)));
        for (int column = firstColumn; column <= lastColumn; ++column)
            for (int row = firstRow; row <= lastRow; ++row) {
                int cell = column + row * gridColumns;
                if (grid[cell] > 0) {
                    covering[static_cast<std::size_t>(cell)] = true;
                    any = true;
                }
            }
    }
    if (!any)
        return;
    for (int column = 0; column < gridColumns; ++column)
        for (int row = 0; row < gridRows; ++row)
            if (covering[static_cast<std::size_t>(column + row * gridColumns)])
                drawBlock(column, row);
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

void drawFrame(int capsules) {
    showBlocks();
    drawCapsules(capsules);
    coverCapsulesWithBlocks(capsules);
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
