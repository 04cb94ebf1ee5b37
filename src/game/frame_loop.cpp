#include "game/frame_loop.h"

#include "game/pause.h"
#include "lib/module_state.h"
#include "paddle_ball/ball_motion.h"
#include "paddle_ball/paddle.h"
#include "playfield/level_files.h"
#include "powerups/capsules.h"
#include "powerups/lasers.h"
#include "presentation/draw_frame.h"
#include "state/game_lifetimes.h"
#include "state/game_state.h"
#include "state/sound_cues.h"

namespace {

using GameOverHandler = void (*)();
// clang-format off
#define FRAME_LOOP_STATE(X)                                                                        \
    X(GameOverHandler, gameOverHandler, run, nullptr) /* nullptr: the game over ends the program */
// clang-format on
BRICKFALL_MODULE_STATE(FRAME_LOOP_STATE)

void measureTime() {
    std::int32_t now = clockMillis();
    // The difference in 32-bit arithmetic survives the clock's wrap.
    auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                             static_cast<std::uint32_t>(lastMillis));
    deltaTime = static_cast<float>(elapsed) / 1000;
    lastMillis = now;
}

void serveCountdown() {
    startDelay = startDelay - deltaTime;
    if (startDelay <= 0)
        startDelay = 0;
}

void exitCountdown() {
    escapeTimer = escapeTimer - deltaTime;
    if (escapeTimer <= 0) {
        escapeTimer = 0;
        level = level + 1;
        loadLevel(level);
    }
}

void deathCountdown() {
    deathTimer = deathTimer - deltaTime;
    if (deathTimer > 0)
        return;
    lives = lives - 1;
    if (lives < 0) {
        if (gameOverHandler)
            gameOverHandler();
        endProgram(); // the game is over: no further frame
    }
    deathTimer = 0;
    cueServe();
    startDelay = serveDelaySeconds;
    serveBall(); // rides on the paddle where it stands
}

void headStep() {
    if (startDelay > 0)
        serveCountdown();
    else if (escapeTimer > 0)
        exitCountdown();
    else if (deathTimer > 0)
        deathCountdown();
    else
        updatePaddle();
}

void nextLevelIfCleared() {
    if (blocksLeft != 0)
        return;
    lasers.clear();  // unlike a level left through the exit, where bolts fly on
    escapeTimer = 0; // a level cleared during an exit run is played, not skipped unseen
    level = level + 1;
    loadLevel(level);
}

void deathPauseIfBallLost() {
    if (balls.count() != 0 || deathTimer != 0 || escapeTimer != 0)
        return;
    cueDeath();
    deathTimer = deathDelaySeconds;
    resetLifeState(); // an open exit outlives the lost ball
}

} // namespace

void handleGameOverWith(void (*handler)()) {
    gameOverHandler = handler;
}

void runFrame() {
    measureTime();
    clearScreen();
    headStep();
    growPaddle();
    coolLaser(); // after the click: a cooldown that runs out now lets the laser fire next frame
    updateBalls();
    nextLevelIfCleared(); // before the lost-ball test, which then sees the new serve
    deathPauseIfBallLost();
    updatePowerUps();
    updateLasers();
    drawFrame();
    // The keys and stick steer on from where the paddle is drawn, not from
    // where they left the position before a serve put the paddle back.
    paddleStandsAt(static_cast<int>(paddleX));
    presentFrame(-1);
}

bool runFrameUnlessEscape() {
    if (keyHit(quitKey))
        return false;
    if (updatePause())
        runPausedFrame();
    else
        runFrame();
    return true;
}
