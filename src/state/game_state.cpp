#include "game_state.h"

int lives = startLives;
int level = 0;
int ballSpeed = startBallSpeed;
float laserCooldown = 0;
float deltaTime = 0;
std::int32_t lastMillis = 0;
List<std::string> setList;

int grid[gridCells] = {};
int blocksLeft = 0;
int skipOpen = 0;
float paddleX = paddleStartX;
List<Ball> balls;

int powers = 0;
float paddleWidth = normalPaddleWidth;
float enlargeTimer = 0;
List<PowerUp> powerUps;

List<Laser> lasers;

float startDelay = 0;
float deathTimer = 0;
float escapeTimer = 0;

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
