/*
 * Defines the game's variables from the same list that declares them, then the assets and channels
 * from theirs. serveBall works on these globals: it reads ballImage and ballSpeed and appends to
 * balls, so the first two need their values before it runs.
 */
#include "state/game_state.h"

#include "lib/module_state.h"

#define BRICKFALL_DEFINE_STATE(type, name, lifetime, start) type name = start;
BRICKFALL_GAME_STATE(BRICKFALL_DEFINE_STATE)
#undef BRICKFALL_DEFINE_STATE

// The assets and channels, made once at start-up and kept to the end.
#define ASSET_VARIABLE(X, kind, variable, file)                                                    \
    X(AssetVariable<AssetKind::kind>, variable, program, nullptr)
#define ASSETS_AND_CHANNELS(X)                                                                     \
    BRICKFALL_ASSET_ROWS(ASSET_VARIABLE, X)                                                        \
    X(Channel, blockChannel, program, noChannel)                                                   \
    X(Channel, paddleChannel, program, noChannel)                                                  \
    X(Channel, laserChannel, program, noChannel)
BRICKFALL_MODULE_STATE(ASSETS_AND_CHANNELS)

void serveBall() {
    Ball ball;
    // A fixed place, whatever paddleX is now: 300 + 56 = 356 across and 700 - 8 = 692 down.
    ball.x = servedBallX;
    ball.y = stuckBallY;
    ball.stuck = 1;
    ball.xVel = servedBallXVel;
    ball.yVel = servedBallYVel;
    ball.image = ballImage;
    // Just the magnitude follows ballSpeed; the velocity above stays 300 each way.
    ball.magnitude = static_cast<float>(ballSpeed);
    ball.xRelativeToPaddle = servedBallOffset;
    balls.append(ball);
}
