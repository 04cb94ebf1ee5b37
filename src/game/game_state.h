// Every variable, constant and record of the game. All of it is module-level
// and single; every step reads and changes it directly. Positions and sizes
// are window pixels (origin top-left, y downwards), times are seconds.
#pragma once

#include <cstdint>
#include <string>

#include "platform.h"

// ---- records --------------------------------------------------------------

struct Ball {
    float x = 0;                  // left edge
    float y = 0;                  // top edge
    const Image* image = nullptr; // always ballImage
    float xVel = 0;               // pixels per second
    float yVel = 0;               // pixels per second; negative is upwards
    float magnitude = 0;          // pixels per second: the vertical speed of the next paddle bounce
    int stuck = 0;                // 1 while held on the paddle
    float xRelativeToPaddle = 0;  // while stuck: x - paddleX; else 0
};

struct PowerUp {
    float x = 0;                  // left edge
    float y = 0;                  // top edge
    int power = 0;                // one power kind
    int frame = 0;                // animation frame, 0 to 7
    float timer = 0;              // seconds gathered towards the next frame
    const Image* image = nullptr; // the kind's capsule strip, shared
};

struct Laser {
    float x = 0; // left edge
    float y = 0; // top edge
};

// ---- power kinds: one bit each ------------------------------------------

constexpr int powerEnlarge = 1;
constexpr int powerCatch = 2;
constexpr int powerDuplicate = 4;
constexpr int powerSlow = 8;
constexpr int powerLaser = 16;
constexpr int powerLife = 32;
constexpr int powerSkip = 64;

// ---- fixed geometry and timing --------------------------------------------

constexpr int gridColumns = 24;
constexpr int gridRows = 32;
constexpr int gridCells = gridColumns * gridRows;
constexpr int cellWidth = 32;           // pixels
constexpr int cellHeight = 16;          // pixels
constexpr float paddleTop = 700;        // y of the paddle's top edge
constexpr float normalPaddleWidth = 64; // pixels; also the paddle image's width
constexpr float enlargedPaddleWidth = 128;
constexpr float servedBallX = 356;     // 300 + 56: on the paddle at its start position
constexpr float stuckBallY = 692;      // bottom edge on the paddle's top
constexpr float servedBallOffset = 56; // served ball's x - paddleX
constexpr float serveDelaySeconds = 2.5f;
constexpr float deathDelaySeconds = 2.0f;
constexpr float escapeRunSeconds = 1.8f;
constexpr int escapeKey = 27; // Windows virtual-key code
constexpr int leftButton = 1;

// ---- timers (seconds; exactly 0 when not running) --------------------------

extern float laserCooldown;     // until the laser may fire again
extern float startDelay;        // left of the serve pause
extern float deathTimer;        // left of the death pause
extern float enlargeTimer;      // left of the paddle's growth
extern float escapeTimer;       // left of the exit run
extern float deltaTime;         // length of this frame
extern std::int32_t lastMillis; // clock reading at the start of the previous frame

// ---- play state -----------------------------------------------------------

extern int powers;     // bit set of the lasting powers held
extern int ballSpeed;  // 300 pixels per second: every new ball's magnitude
extern int skipOpen;   // 1 while the exit is open
extern int lives;      // spare lives
extern int level;      // index into setList of the level in play
extern int blocksLeft; // cells of grid that hold a block

// ---- paddle ---------------------------------------------------------------

extern float paddleX;     // left edge
extern float paddleWidth; // 64, 128, or a whole number between while growing

// ---- playfield and lists ----------------------------------------------------

extern List<std::string> setList; // level names in playing order
extern int grid[gridCells];       // cell (column, row) at column + row * 24; above 0 is a block
extern List<PowerUp> powerUps;    // falling capsules
extern List<Ball> balls;          // balls in play
extern List<Laser> lasers;        // laser bolts in flight

// ---- assets: loaded once at start-up ----------------------------------------

extern Image* paddleImage;
extern Image* ballImage;
extern Image* blockImage;
extern Image* enlargeImage;
extern Image* catchImage;
extern Image* duplicateImage;
extern Image* slowImage;
extern Image* laserPowerImage;
extern Image* lifePowerImage;
extern Image* skipPowerImage;
extern Image* laserImage;
extern Image* skipImage;
extern Image* lifeImage;

extern Sound* startSound;
extern Sound* paddleSound;
extern Sound* laserSound;
extern Sound* blockSound;
extern Sound* stickSound;
extern Sound* dieSound;
extern Sound* enlargeSound;
extern Sound* lifeSound;
extern Sound* escapeSound;

extern Channel blockChannel;  // every play of blockSound
extern Channel paddleChannel; // every play of paddleSound
extern Channel laserChannel;  // every play of laserSound

// Puts every variable back to its start-up value (the tests' clean slate).
void resetGameState();

// Serves a new stuck ball on the paddle: the one fixed way of making one.
void serveBall();
