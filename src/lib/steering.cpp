/*
 * Keeps one horizontal position that several inputs share. Key holds and stick tilt are only
 * recorded as they arrive, and advanceSteering later turns them into movement; pointer and finger
 * calls change the position at once. lastSteerer decides whether steerFromPaddle may pull the
 * position to the drawn paddle, which it does not do while the pointer steers.
 */
#include "lib/steering.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double secondsToTopSpeed = (steerTopSpeed - keySteerStartSpeed) / keySteerAcceleration;

// Pixels a key held since 0 has moved the position by `seconds`.
double keyTravel(double seconds) {
    // An 80 ms tap gives 19.2 + 15.36, about 35 pixels; the full 0.2 s of speeding up gives 144,
    // and travel grows linearly after that.
    if (seconds <= secondsToTopSpeed)
        return keySteerStartSpeed * seconds + keySteerAcceleration * seconds * seconds / 2;
    return keyTravel(secondsToTopSpeed) + steerTopSpeed * (seconds - secondsToTopSpeed);
}

} // namespace

void steerToPointer(Steering& steering, int x) {
    steering.x = x;
    steering.lastSteerer = Steerer::pointer;
}

void holdSteering(Steering& steering, int direction) {
    if (direction != steering.heldDirection)
        steering.heldSeconds = 0;
    steering.heldDirection = direction;
}

namespace {

void steerHeldWay(Steering& steering) {
    bool left = steering.leftHolds > 0, right = steering.rightHolds > 0;
    // With two opposite keys down, letting go of the newer one turns back to the older.
    holdSteering(steering, left && right ? steering.lastPressed : right - left);
}

} // namespace

void holdSteeringKey(Steering& steering, int way, bool down) {
    int& holds = way < 0 ? steering.leftHolds : steering.rightHolds;
    // Stops at 0: a key-up arriving after releaseSteeringKeys would otherwise make the next press
    // count for nothing.
    holds = down ? holds + 1 : std::max(0, holds - 1);
    if (down) {
        steering.lastPressed = way;
        steering.lastSteerer = Steerer::keys;
    }
    steerHeldWay(steering);
}

void releaseSteeringKeys(Steering& steering) {
    steering.leftHolds = steering.rightHolds = 0;
    steerHeldWay(steering);
}

void tiltStick(Steering& steering, int axisValue) {
    double tilt = std::clamp(axisValue / 32767.0, -1.0, 1.0);
    // Rescaled so that movement starts from zero at the dead zone's edge: a tilt of 0.625 becomes
    // 0.5, which advanceSteering squares to a quarter of top speed.
    double past = (std::abs(tilt) - stickDeadZone) / (1 - stickDeadZone);
    steering.stickTilt = past <= 0 ? 0 : std::copysign(past, tilt);
    if (steering.stickTilt != 0)
        steering.lastSteerer = Steerer::keys;
}

void advanceSteering(Steering& steering, double seconds, int width) {
    // An idle frame returns before lastSteerer changes, so the pointer keeps steering.
    if (seconds <= 0 || (steering.heldDirection == 0 && steering.stickTilt == 0))
        return;
    double distance = 0;
    if (steering.heldDirection != 0) {
        // Subtracting two totals makes the distance the same however the held time is cut into
        // frames.
        distance = steering.heldDirection *
                   (keyTravel(steering.heldSeconds + seconds) - keyTravel(steering.heldSeconds));
        steering.heldSeconds += seconds;
    } else {
        distance = steering.stickTilt * std::abs(steering.stickTilt) * steerTopSpeed * seconds;
    }
    // From where the pointer left it, brought back over the window first: a
    // drag may have left it beyond an edge.
    double from = std::clamp(steering.x, 0.0, width - 1.0);
    steering.x = std::clamp(from + distance, 0.0, width - 1.0);
    steering.lastSteerer = Steerer::keys;
}

void slideSteering(Steering& steering, double distance, int width) {
    double from = std::clamp(steering.x, 0.0, width - 1.0);
    steering.x = std::clamp(from + distance, 0.0, width - 1.0);
    steering.lastSteerer = Steerer::finger;
}

void steerFromPaddle(Steering& steering, int paddleX) {
    if (steering.lastSteerer != Steerer::pointer && steeringX(steering) != paddleX)
        steering.x = paddleX;
}

int steeringX(const Steering& steering) {
    return static_cast<int>(std::floor(steering.x));
}
