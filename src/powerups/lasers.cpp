#include "powerups/lasers.h"

#include "playfield/block_grid.h"
#include "state/frame_motion.h"
#include "state/game_state.h"
#include "state/sound_cues.h"

namespace {

constexpr float boltSpeed = 300; // pixels per second, upwards
constexpr float cooldownSeconds = 0.5f;

// The column of the block a bolt meets, or -1. Cells outside the grid (a bolt
// past the top after a long frame, a bolt fired beyond the right edge as the
// paddle leaves) hold no block.
int columnOfBlockMet(float x, float y, int& row) {
    row = static_cast<int>((y + boltRowProbe) / cellHeight);
    return firstBlockAcross(x, boltWidth, row);
}

} // namespace

void fireLasers() {
    laserCooldown = cooldownSeconds;
    lasers.append(Laser{paddleX, boltStartY});
    lasers.append(Laser{paddleX + paddleWidth - boltWidth, boltStartY});
    cueLaserShot();
}

void coolLaser() {
    laserCooldown = laserCooldown - deltaTime;
    if (laserCooldown < 0)
        laserCooldown = 0;
}

void updateLasers() {
    int count = lasers.count();
    for (int i = 0; i < count; ++i) {
        Laser& bolt = lasers.item(i);
        bolt.y = positionAfterFrame(bolt.y, -boltSpeed);
        float x = bolt.x, y = bolt.y;
        bool leftThroughTop = y < 0;
        if (leftThroughTop)
            lasers.remove(&bolt); // its grid test still runs in this frame
        int row = 0;
        int column = columnOfBlockMet(x, y, row);
        if (column >= 0) {
            destroyBlock(column, row);
            if (!leftThroughTop)
                lasers.remove(&bolt);
            return;
        }
        if (leftThroughTop)
            return;
    }
}
