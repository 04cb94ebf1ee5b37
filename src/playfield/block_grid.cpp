/*
 * Looks up and removes blocks in the shared grid, stored row by row; destroyBlock checks no
 * bounds, so its cell must first pass blockAt.
 */
#include "playfield/block_grid.h"

#include "state/capsule_kinds.h"
#include "state/game_state.h"

bool blockAt(int column, int row) {
    if (column < 0 || column >= gridColumns || row < 0 || row >= gridRows)
        return false;
    return grid[column + row * gridColumns] > 0;
}

int firstBlockAcross(float x, int width, int row) {
    int leftColumn = static_cast<int>(x / cellWidth);
    // The right edge is inclusive: x 40 and width 24 give 64 / 32, column 2.
    int rightColumn = static_cast<int>((x + width) / cellWidth);
    if (blockAt(leftColumn, row))
        return leftColumn;
    if (blockAt(rightColumn, row))
        return rightColumn;
    return -1;
}

void destroyBlock(int column, int row) {
    int& cell = grid[column + row * gridColumns];
    if (const CapsuleKind* kind = capsuleKindOfCell(cell)) {
        PowerUp capsule;
        capsule.x = static_cast<float>(column * cellWidth);
        capsule.y = static_cast<float>(row * cellHeight);
        capsule.power = kind->power;
        capsule.image = *kind->image;
        capsule.frame = 0;
        capsule.timer = 0;
        powerUps.append(capsule);
    }
    // Emptied only now, since the capsule's kind is looked up from the cell's value.
    cell = 0;
    --blocksLeft;
}
