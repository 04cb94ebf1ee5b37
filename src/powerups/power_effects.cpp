#include "power_effects.h"

#include "game_state.h"
#include "sound_cues.h"

namespace {

void enlarge() {
    if (powers & powerEnlarge)
        return; // already held: the growth is not restarted and nothing sounds
    powers &= ~powerLaser;
    powers |= powerEnlarge;
    enlargeTimer = paddleGrowSeconds;
    cueEnlarge();
}

void duplicateBalls() {
    // Only the balls there before: the copies are not copied again.
    int count = balls.count();
    for (int i = 0; i < count; ++i) {
        Ball copy = balls.item(i);
        copy.yVel = -copy.yVel;
        copy.image = ballImage;
        copy.magnitude = static_cast<float>(ballSpeed);
        balls.append(copy);
    }
}

void slowBalls() {
    for (int i = 0; i < balls.count(); ++i) {
        Ball& ball = balls.item(i);
        float ratio = static_cast<float>(ballSpeed) / ball.magnitude;
        ball.magnitude = static_cast<float>(ballSpeed);
        ball.xVel = ball.xVel * ratio;
        ball.yVel = ball.yVel * ratio;
    }
}

void takeLaser() {
    powers = powerLaser;
    paddleWidth = normalPaddleWidth;
    enlargeTimer = 0; // a growth under way would widen the paddle again unseen
}

} // namespace

void applyPower(const PowerUp& capsule) {
    switch (capsule.power) {
    case powerEnlarge:
        enlarge();
        break;
    case powerCatch:
        powers &= ~powerLaser;
        powers |= powerCatch;
        break;
    case powerDuplicate:
        duplicateBalls();
        break;
    case powerSlow:
        slowBalls();
        break;
    case powerLaser:
        takeLaser();
        break;
    case powerLife:
        ++lives;
        cueLife();
        break;
    case powerSkip:
        skipOpen = 1;
        break;
    default:
        break;
    }
}
