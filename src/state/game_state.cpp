#include "state/game_state.h"

#define BRICKFALL_DEFINE_STATE(type, name, lifetime, start) type name = start;
BRICKFALL_GAME_STATE(BRICKFALL_DEFINE_STATE)
#undef BRICKFALL_DEFINE_STATE

Image* paddleImage = nullptr;
Image* ballImage = nullptr;
Image* blockImage = nullptr;
Image* enlargeImage = nullptr;
Image* catchImage = nullptr;
Image* duplicateImage = nullptr;
Image* slowImage = nullptr;
Image* laserPowerImage = nullptr;
Image* lifePowerImage = nullptr;
Image* skipPowerImage = nullptr;
Image* laserImage = nullptr;
Image* skipImage = nullptr;
Image* lifeImage = nullptr;

Sound* startSound = nullptr;
Sound* paddleSound = nullptr;
Sound* laserSound = nullptr;
Sound* blockSound = nullptr;
Sound* stickSound = nullptr;
Sound* dieSound = nullptr;
Sound* enlargeSound = nullptr;
Sound* lifeSound = nullptr;
Sound* escapeSound = nullptr;

Channel blockChannel = noChannel;
Channel paddleChannel = noChannel;
Channel laserChannel = noChannel;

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
