#include "random_player.h"

#include <algorithm>
#include <cmath>

#include "devices/scripted/scripted_device.h"
#include "state/game_state.h"

namespace {

// The centre x of the column of the block nearest to fromX, or -1 when none is left.
float nearestBlockCentre(float fromX) {
    float best = -1;
    float bestDistance = 1e9f;
    for (int cell = 0; cell < gridCells; ++cell) {
        if (grid[cell] <= 0)
            continue;
        float centre = static_cast<float>(cell % gridColumns * cellWidth + cellWidth / 2);
        if (std::abs(centre - fromX) < bestDistance) {
            bestDistance = std::abs(centre - fromX);
            best = centre;
        }
    }
    return best;
}

// The free ball lowest on the screen and coming down, else the first ball.
const Ball* ballToFollow() {
    const Ball* chosen = nullptr;
    for (const Ball& ball : balls)
        if (ball.stuck == 0 && ball.yVel > 0 && (!chosen || ball.y > chosen->y))
            chosen = &ball;
    return chosen ? chosen : (balls.count() ? &balls.item(0) : nullptr);
}

bool ballNearThePaddle() {
    for (const Ball& ball : balls)
        if (ball.stuck == 0 && ball.y > 560 && ball.yVel > 0)
            return true;
    return false;
}

// A falling capsule about to reach the paddle's line, if any.
const PowerUp* capsuleToCatch() {
    for (const PowerUp& capsule : powerUps)
        if (capsule.y > 620 && capsule.y < 712)
            return &capsule;
    return nullptr;
}

bool anyBallStuck() {
    for (const Ball& ball : balls)
        if (ball.stuck == 1)
            return true;
    return false;
}

// Where the ball should land on the paddle: towards the nearest block, never
// straight up (that would bounce in one column for ever), with a random error.
float chooseAim(RandomPlayer& player, const Ball& ball) {
    float ballCentre = ball.x + 4;
    float target = nearestBlockCentre(ballCentre);
    float towards = target < 0 ? 0 : std::clamp((target - ballCentre) / 300, -0.35f, 0.35f);
    if (std::abs(towards) < 0.08f)
        towards = towards < 0 ? -0.08f : 0.08f;
    float error = static_cast<float>(player.between(-15, 15)) / 100;
    return std::clamp(0.5f + towards + error, 0.05f, 0.95f);
}

} // namespace

int RandomPlayer::between(int low, int high) {
    return low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
}

bool RandomPlayer::oneIn(int n) {
    return random() % static_cast<std::uint64_t>(n) == 0;
}

int RandomPlayer::nextFrame() {
    if (wanderFramesLeft == 0) {
        if (oneIn(400)) {
            wanderX = between(-100, 900);
            wanderFramesLeft = between(1, 20);
        } else if (oneIn(skipOpen ? 150 : 3000)) {
            wanderX = between(769, 900); // past the right edge: takes an open exit
            wanderFramesLeft = between(1, 5);
        }
    }
    if (wanderFramesLeft > 0) {
        --wanderFramesLeft;
        scripted::steeringX = wanderX;
    } else {
        steer();
    }

    bool click = anyBallStuck() ? oneIn(30) : (powers & powerLaser) ? oneIn(6) : oneIn(120);
    if (click)
        scripted::pendingButtonHits[leftButton] += between(1, 2);

    // A stall (the window dragged, the machine suspended) loses a ball in flight
    // almost surely; rarer than that, games last long enough to clear levels.
    if (oneIn(5000))
        return between(1000, 5000);
    return between(16, 17);
}

void RandomPlayer::steer() {
    const PowerUp* capsule = capsuleToCatch();
    const Ball* ball = ballToFollow();
    int pointer = scripted::steeringX;
    if (capsule && !ballNearThePaddle()) {
        pointer = static_cast<int>(capsule->x) - 16;
    } else if (ball && ball->stuck) {
        pointer += between(-6, 6); // drift about while holding the ball
    } else if (ball) {
        if (ball->yVel < 0) {
            aimedThisDescent = false;
        } else if (!aimedThisDescent) {
            aim = chooseAim(*this, *ball);
            aimedThisDescent = true;
        }
        pointer = static_cast<int>(ball->x + 8 - aim * (paddleWidth + 8));
    }
    // Inside the window: exits are taken on purpose, by the wander above.
    scripted::steeringX = std::clamp(pointer, 0, static_cast<int>(768 - paddleWidth));
}
