#include "block_grid.h"

#include "game_state.h"

namespace {

struct CapsuleKind {
    int power;
    Image* const* image; // the strip variable, read when the capsule is made
};

// Cell values firstCapsuleCell to lastCapsuleCell, in order.
const CapsuleKind capsuleKinds[lastCapsuleCell - firstCapsuleCell + 1] = {
    {powerEnlarge, &enlargeImage},     {powerCatch, &catchImage},
    {powerDuplicate, &duplicateImage}, {powerSlow, &slowImage},
    {powerLaser, &laserPowerImage},    {powerLife, &lifePowerImage},
    {powerSkip, &skipPowerImage},
};

} // namespace

bool blockAt(int column, int row) {
    if (column < 0 || column >= gridColumns || row < 0 || row >= gridRows)
        return false;
    return grid[column + row * gridColumns] > 0;
}

int firstBlockAcross(float x, int width, int row) {
    int leftColumn = static_cast<int>(x / cellWidth);
    int rightColumn = static_cast<int>((x + width) / cellWidth);
    if (blockAt(leftColumn, row))
        return leftColumn;
    if (blockAt(rightColumn, row))
        return rightColumn;
    return -1;
}

void destroyBlock(int column, int row) {
    int& cell = grid[column + row * gridColumns];
    if (cell >= firstCapsuleCell && cell <= lastCapsuleCell) {
        const CapsuleKind& kind = capsuleKinds[cell - firstCapsuleCell];
        PowerUp capsule;
        capsule.x = static_cast<float>(column * cellWidth);
        capsule.y = static_cast<float>(row * cellHeight);
        capsule.power = kind.power;
        capsule.image = *kind.image;
        capsule.frame = 0;
        capsule.timer = 0;
        powerUps.append(capsule);
    }
    cell = 0;
    --blocksLeft;
}
