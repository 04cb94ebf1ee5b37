#include "block_grid.h"

#include "game_state.h"

namespace {

struct CapsuleKind {
    int power;
    Image* const* image; // the strip variable, read when the capsule is made
};

// Cell values 2 to 8, in order.
const CapsuleKind capsuleKinds[7] = {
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

void destroyBlock(int column, int row) {
    int& cell = grid[column + row * gridColumns];
    if (cell >= 2 && cell <= 8) {
        const CapsuleKind& kind = capsuleKinds[cell - 2];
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
