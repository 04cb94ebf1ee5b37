#include <cmath>

#include "paddle_ball/ball_motion.h"
#include "state/game_state.h"
#include "state/sound_cues.h"

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr float bounceSpeedUp = 1.04f;
constexpr float bounceArcDegrees = 120;   // from the paddle's left end to its right end
constexpr float leftEndDegrees = 210;     // 210 at the left end, 270 straight up, 330 at the right
constexpr double bounceXSpeedScale = 400; // pixels per second: the fixed horizontal scale

} // namespace

void bounceOffPaddle(Ball& ball) {
    // Where along the paddle the ball meets it: pixels, then a fraction, then
    // degrees of the arc. Each step is held in a float, so the angle is the
    // same on every machine.
    float along = ball.x - paddleX + ballSize;
    along = along / (paddleWidth + ballSize); // 0 at the paddle's left end, 1 at its right end
    along = along * bounceArcDegrees;
    float angle = along + leftEndDegrees;
    double radians = static_cast<double>(angle) * radiansPerDegree;
    // Only the vertical speed grows from bounce to bounce.
    ball.xVel = static_cast<float>(std::cos(radians) * bounceXSpeedScale);
    ball.yVel = static_cast<float>(std::sin(radians) * static_cast<double>(ball.magnitude));
    ball.magnitude = ball.magnitude * bounceSpeedUp;
    if (powers & powerCatch) {
        ball.stuck = 1;
        ball.xRelativeToPaddle = ball.x - paddleX;
        ball.y = stuckBallY;
        cueStick();
    } else {
        cuePaddle();
    }
}
