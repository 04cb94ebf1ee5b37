/*
 * Places the paddle from the pointer, passes on clicks, and widens the paddle while enlargeTimer
 * runs. Both parts share paddleWidth, so the right-hand limit moves left as the paddle grows. With
 * the exit open, crossing that limit starts the exit run.
 */
#include "paddle_ball/paddle.h"

#include "paddle_ball/ball_motion.h"
#include "powerups/lasers.h"
#include "state/game_state.h"
#include "state/sound_cues.h"

namespace {

void startExitRun() {
    escapeTimer = exitRunSeconds;
    balls.clear();
    powerUps.clear();
    cueExitRun();
}

} // namespace

void updatePaddle() {
    paddleX = static_cast<float>(mouseX()); // the pointer gives the left edge
    if (paddleX < 0)
        paddleX = 0;
    if (paddleX > windowWidth - paddleWidth) {
        if (skipOpen == 1)
            startExitRun(); // paddleX keeps its unclamped value
        else
            paddleX = windowWidth - paddleWidth;
    }
    if (mouseButtonHit(leftButton) != 0) {
        releaseBalls();
        if ((powers & powerLaser) && laserCooldown == 0)
            fireLasers();
    }
}

void growPaddle() {
    if (!(enlargeTimer > 0))
        return;
    enlargeTimer = enlargeTimer - deltaTime;
    if (enlargeTimer >= 0) {
        // With 0.25 of the 0.5 seconds left, half of the 64 extra pixels is added: 96.
        float grown =
            (1 - enlargeTimer / paddleGrowSeconds) * (enlargedPaddleWidth - normalPaddleWidth);
        paddleWidth = static_cast<float>(static_cast<int>(grown) + normalPaddleWidth);
    } else {
        enlargeTimer = 0;
        paddleWidth = enlargedPaddleWidth;
    }
}
