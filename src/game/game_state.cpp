/*
 * Holds the single copy of the game's variables, which the frame steps read and change directly.
 * The starting values are written out both in the definitions and in resetGameState, so a change
 * to one has to be made in the other. Serving adds to the shared ball list, taking speed and
 * picture from the variables as they stand.
 */
#include "game_state.h"

float laserCooldown = 0;
float startDelay = 0;
float deathTimer = 0;
float enlargeTimer = 0;
float escapeTimer = 0;
float deltaTime = 0;
std::int32_t lastMillis = 0;

int powers = 0;
int ballSpeed = 300;
int skipOpen = 0;
int lives = 2;
int level = 0;
int blocksLeft = 0;

float paddleX = 300;
float paddleWidth = 64;

List<std::string> setList;
int grid[gridCells] = {};
List<PowerUp> powerUps;
List<Ball> balls;
List<Laser> lasers;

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

// Images, sounds and channels keep their values, so loaded assets outlast a reset. No ball is
// served: the list is left empty.
void resetGameState() {
    laserCooldown = startDelay = deathTimer = enlargeTimer = escapeTimer = deltaTime = 0;
    lastMillis = 0;
    powers = 0;
    ballSpeed = 300;
    skipOpen = 0;
    lives = 2;
    level = 0;
    blocksLeft = 0;
    paddleX = 300;
    paddleWidth = 64;
    setList.clear();
    for (int& cell : grid)
        cell = 0;
    powerUps.clear();
    balls.clear();
    lasers.clear();
}

void serveBall() {
    Ball ball;
    ball.x = servedBallX;
    ball.y = stuckBallY;
    ball.stuck = 1;
    ball.xVel = 300;
    ball.yVel = -300;
    // The pointer is copied now, so a ball served before ballImage is loaded keeps nullptr.
    ball.image = ballImage;
    ball.magnitude = static_cast<float>(ballSpeed);
    ball.xRelativeToPaddle = servedBallOffset;
    balls.append(ball);
}
