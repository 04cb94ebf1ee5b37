/*
 * Walks the balls once a frame and sets stuck ones free on request. A ball is moved and mirrored
 * first, so the tests for loss, paddle and blocks see its corrected place. Blocks come last and
 * reverse whatever velocity a paddle bounce has left.
 */
#include "paddle_ball/ball_motion.h"

#include "paddle_ball/block_collision.h"
#include "state/frame_motion.h"
#include "state/game_state.h"
#include "state/sound_cues.h"

namespace {

void moveBall(Ball& ball) {
    if (ball.stuck != 0) {
        ball.x = paddleX + ball.xRelativeToPaddle;
    } else {
        ball.x = positionAfterFrame(ball.x, ball.xVel);
        ball.y = positionAfterFrame(ball.y, ball.yVel);
    }
}

void reflectOffWalls(Ball& ball) {
    // A ball 3 pixels past the limit lands 3 inside it, keeping the distance it flew.
    if (ball.x > ballRightLimit) {
        ball.x = 2 * ballRightLimit - ball.x; // mirrored back off the right wall
        ball.xVel = -ball.xVel;
    } else if (ball.x < 0) {
        ball.x = -ball.x;
        ball.xVel = -ball.xVel;
    }
    if (ball.y < 0) {
        ball.y = -ball.y;
        ball.yVel = -ball.yVel;
    }
}

// Stuck balls are left out, or each frame would bounce them again and raise their magnitude.
bool meetsPaddle(const Ball& ball) {
    return ball.stuck == 0 && ball.y + ballSize > paddleTop && ball.y < paddleBandBottom &&
           ball.x + ballSize > paddleX && ball.x < paddleX + paddleWidth;
}

} // namespace

void updateBalls() {
    int count = balls.count();
    for (int i = 0; i < count; ++i) {
        Ball& ball = balls.item(i);
        moveBall(ball);
        reflectOffWalls(ball);
        if (ball.y > windowHeight) {
            balls.remove(&ball); // the balls after it wait for the next frame
            return;
        }
        if (meetsPaddle(ball))
            bounceOffPaddle(ball);
        collideBlocks(ball);
    }
}

void releaseBalls() {
    for (int i = 0; i < balls.count(); ++i) {
        Ball& ball = balls.item(i);
        if (ball.stuck != 1)
            continue;
        ball.stuck = 0;
        ball.xRelativeToPaddle = 0;
        cuePaddle();
    }
}
