#include "powerups/power_effects.h"

#include "state/capsule_kinds.h"
#include "state/game_state.h"
#include "state/sound_cues.h"

namespace {

// False when already held: the growth is not restarted and nothing sounds.
bool enlarge() {
    if (powers & powerEnlarge)
        return false;
    powers &= ~powerLaser;
    powers |= powerEnlarge;
    enlargeTimer = paddleGrowSeconds;
    return true;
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

// Carries out the power; false only for an enlarge already held, which does
// nothing at all, not even sound. Every power kind has its case: a new row in
// the capsule list stops the build here until it does something.
bool carryOut(Power power) {
    switch (power) {
    case powerEnlarge:
        return enlarge();
    case powerCatch:
        powers &= ~powerLaser;
        powers |= powerCatch;
        return true;
    case powerDuplicate:
        duplicateBalls();
        return true;
    case powerSlow:
        slowBalls();
        return true;
    case powerLaser:
        takeLaser();
        return true;
    case powerLife:
        ++lives;
        return true;
    case powerSkip:
        skipOpen = 1;
        return true;
    }
    return false;
}

} // namespace

void applyPower(const PowerUp& capsule) {
    const CapsuleKind* kind = capsuleKindOfPower(capsule.power);
    if (kind && carryOut(kind->power))
        cueCapsuleCaught(*kind);
}
