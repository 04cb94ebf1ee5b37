#include "game_lifetimes.h"

#include "game_state.h"

namespace {

void resetPowers() {
    powers = 0;
    paddleWidth = normalPaddleWidth;
    enlargeTimer = 0; // a growth under way would otherwise widen the paddle again unseen
    powerUps.clear();
}

} // namespace

void resetGameState() {
    lives = startLives;
    level = 0;
    ballSpeed = startBallSpeed;
    laserCooldown = 0;
    deltaTime = 0;
    lastMillis = 0;
    setList.clear();
    for (int& cell : grid)
        cell = 0;
    resetLevelState();
    resetLifeState();
    startDelay = deathTimer = escapeTimer = 0;
}

void resetLevelState() {
    blocksLeft = 0;
    skipOpen = 0;
    paddleX = paddleStartX;
    balls.clear();
    resetPowers();
}

void resetLifeState() {
    lasers.clear();
    resetPowers();
}
