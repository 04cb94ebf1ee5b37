#include "state/game_state.h"

#include "lib/module_state.h"

#define BRICKFALL_DEFINE_STATE(type, name, lifetime, start) type name = start;
BRICKFALL_GAME_STATE(BRICKFALL_DEFINE_STATE)
#undef BRICKFALL_DEFINE_STATE

// The assets and channels, made once at start-up and kept to the end.
#define ASSETS_AND_CHANNELS(X)                                                                     \
    X(Image*, paddleImage, program, nullptr)                                                       \
    X(Image*, ballImage, program, nullptr)                                                         \
    X(Image*, blockImage, program, nullptr)                                                        \
    X(Image*, enlargeImage, program, nullptr)                                                      \
    X(Image*, catchImage, program, nullptr)                                                        \
    X(Image*, duplicateImage, program, nullptr)                                                    \
    X(Image*, slowImage, program, nullptr)                                                         \
    X(Image*, laserPowerImage, program, nullptr)                                                   \
    X(Image*, lifePowerImage, program, nullptr)                                                    \
    X(Image*, skipPowerImage, program, nullptr)                                                    \
    X(Image*, laserImage, program, nullptr)                                                        \
    X(Image*, skipImage, program, nullptr)                                                         \
    X(Image*, lifeImage, program, nullptr)                                                         \
    X(Sound*, startSound, program, nullptr)                                                        \
    X(Sound*, paddleSound, program, nullptr)                                                       \
    X(Sound*, laserSound, program, nullptr)                                                        \
    X(Sound*, blockSound, program, nullptr)                                                        \
    X(Sound*, stickSound, program, nullptr)                                                        \
    X(Sound*, dieSound, program, nullptr)                                                          \
    X(Sound*, enlargeSound, program, nullptr)                                                      \
    X(Sound*, lifeSound, program, nullptr)                                                         \
    X(Sound*, escapeSound, program, nullptr)                                                       \
    X(Channel, blockChannel, program, noChannel)                                                   \
    X(Channel, paddleChannel, program, noChannel)                                                  \
    X(Channel, laserChannel, program, noChannel)
BRICKFALL_MODULE_STATE(ASSETS_AND_CHANNELS)

void serveBall() {
    Ball ball;
    ball.x = servedBallX;
    ball.y = stuckBallY;
    ball.stuck = 1;
    ball.xVel = servedBallXVel;
    ball.yVel = servedBallYVel;
    ball.image = ballImage;
    ball.magnitude = static_cast<float>(ballSpeed);
    ball.xRelativeToPaddle = servedBallOffset;
    balls.append(ball);
}
