#include "powerups/capsules.h"

#include "powerups/power_effects.h"
#include "state/frame_motion.h"
#include "state/game_state.h"

namespace {

constexpr float capsuleFallSpeed = 170;      // pixels per second
constexpr float capsuleFrameSeconds = 0.15f; // each step of its animation, not the game's frame

void fallAndAnimate(PowerUp& capsule) {
    capsule.y = positionAfterFrame(capsule.y, capsuleFallSpeed);
    capsule.timer = capsule.timer + deltaTime;
    if (capsule.timer > capsuleFrameSeconds) { // one frame step at most; the rest stays in timer
        capsule.timer = capsule.timer - capsuleFrameSeconds;
        if (++capsule.frame >= capsuleFrames)
            capsule.frame = 0;
    }
}

bool touchesPaddleAt(const PowerUp& capsule, int paddleLeft) {
    return imagesOverlap(paddleImage, paddleLeft, static_cast<int>(paddleTop), 0, capsule.image,
                         static_cast<int>(capsule.x), static_cast<int>(capsule.y),
                         capsule.frame) != 0;
}

bool caughtByPaddle(const PowerUp& capsule) {
    if (touchesPaddleAt(capsule, static_cast<int>(paddleX)))
        return true;
    // An enlarged paddle's second image, tested half its width on: where it is
    // drawn (width - 64) once grown to 128, up to 32 pixels ahead while it grows.
    return (powers & powerEnlarge) &&
           touchesPaddleAt(capsule, static_cast<int>(paddleX + paddleWidth / 2));
}

} // namespace

void updatePowerUps() {
    int count = powerUps.count();
    for (int i = 0; i < count; ++i) {
        PowerUp& capsule = powerUps.item(i);
        fallAndAnimate(capsule);
        if (caughtByPaddle(capsule)) {
            applyPower(capsule);
            powerUps.remove(&capsule);
            return;
        }
        drawImage(capsule.image, capsule.x, capsule.y, capsule.frame);
    }
}

void drawFallingCapsules() {
    for (const PowerUp& capsule : powerUps)
        drawImage(capsule.image, capsule.x, capsule.y, capsule.frame);
}
