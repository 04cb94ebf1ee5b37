// Every variable, constant and record of the game. All of it is module-level
// and single; every step reads and changes it directly. Positions and sizes
// are window pixels (origin top-left, y downwards), times are seconds.
// The given names escapeTimer, skipOpen and powerSkip are the exit's; our own names say exit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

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

// ---- the window ----------------------------------------------------------

constexpr int windowWidth = 768;  // pixels
constexpr int windowHeight = 768; // pixels; a ball whose top passes it is lost
constexpr int framesPerSecond = 60;

// ---- the block grid ---------------------------------------------------------

constexpr int gridColumns = 24;
constexpr int gridRows = 32;
constexpr int gridCells = gridColumns * gridRows;
constexpr int cellWidth = 32;    // pixels; also a capsule's width
constexpr int cellHeight = 16;   // pixels; also a capsule's height
constexpr int capsuleFrames = 8; // animation frames in a capsule strip

// ---- the paddle -------------------------------------------------------------

constexpr float paddleTop = 700;        // y of the paddle's top edge
constexpr float paddleBandBottom = 732; // a ball's top must be above it to meet the paddle
constexpr float paddleStartX = 300;     // paddleX at every level's start
constexpr float normalPaddleWidth = 64; // pixels; also the paddle image's width
constexpr float enlargedPaddleWidth = 128;
constexpr float paddleGrowSeconds = 0.5f; // from normal to enlarged width

// ---- balls and bolts ----------------------------------------------------------

constexpr int ballSize = 8;                              // pixels, width and height
constexpr float ballRightLimit = windowWidth - ballSize; // largest x before a wall bounce
constexpr int startBallSpeed = 300;                      // pixels per second: ballSpeed at start
constexpr float servedBallOffset = 56;                   // served ball's x - paddleX
constexpr float servedBallX = paddleStartX + servedBallOffset;
constexpr float stuckBallY = paddleTop - ballSize; // bottom edge on the paddle's top
constexpr float servedBallXVel = 300;              // pixels per second, to the right
constexpr float servedBallYVel = -300;             // pixels per second, upwards
constexpr int boltWidth = 8;      // pixels, for the grid test and the right-hand bolt
constexpr float boltRowProbe = 8; // a bolt's row is read this far below its top
constexpr float boltStartY = 692; // y of a fired bolt's top edge

// ---- the bottom row of the screen ---------------------------------------------

constexpr int lifeIconsX = 20;      // x of the first spare-life icon
constexpr int lifeIconSpacing = 36; // pixels from one icon's x to the next
constexpr float lifeIconsY = 730;
constexpr float exitMarkerX = 686; // the open exit's marker, above the right corner
constexpr float exitMarkerY = 686;
constexpr float exitRunStartX = windowWidth - normalPaddleWidth; // the leaving paddle's first x

// ---- timing and input -------------------------------------------------------

constexpr float serveDelaySeconds = 2.5f;
constexpr float deathDelaySeconds = 2.0f;
constexpr float exitRunSeconds = 1.8f;
constexpr int startLives = 2;               // spare lives at the game's start
constexpr int quitKey = virtualKeyEscape;   // ends the game
constexpr int leftButton = leftMouseButton; // serves, lets a caught ball go, fires

// ---- the game's variables: one list ---------------------------------------
//
// Every variable of the game, once: the declarations below, the definitions
// (game_state.cpp), the resets by lifetime (game_lifetimes.cpp) and the state
// digest that pins recorded games (game_digest.cpp) are all made from this
// list, so a new variable is one line here and nothing can miss it.
//
// X(type, name, lifetime, start value). The lifetime says which reset puts it
// back: wholeGame (resetGameState only), level (each level's load), powers
// (each level and each lost life), life (each lost life), phase (set as the
// phase begins, counted down by the frame loop; resetGameState only).
// The rows stand in the order the digest reads them, which pinned recordings
// depend on: add new rows at the end.

using Grid = int[gridCells]; // cell (column, row) at column + row * gridColumns; above 0 is a block

// clang-format off: one row a variable, its comment beside it
#define BRICKFALL_GAME_STATE(X)                                                                    \
    X(float, laserCooldown, wholeGame, 0) /* seconds until the laser may fire; 0 when ready */     \
    X(float, startDelay, phase, 0) /* seconds left of the serve pause; 0 when not serving */       \
    X(float, deathTimer, phase, 0) /* seconds left of the death pause; 0 when not dying */         \
    X(float, enlargeTimer, powers,                                                                 \
      0)                            /* seconds left of the paddle's growth; 0 when not growing */  \
    X(float, escapeTimer, phase, 0) /* seconds left of the exit run; 0 when not leaving */         \
    X(float, deltaTime, wholeGame, 0)      /* seconds: length of this frame */                     \
    X(float, paddleX, level, paddleStartX) /* the paddle's left edge */                            \
    X(float, paddleWidth, powers,                                                                  \
      normalPaddleWidth)      /* 64, 128, or whole numbers between while growing */                \
    X(int, powers, powers, 0) /* bit set of the lasting powers held */                             \
    X(int, ballSpeed, wholeGame,                                                                   \
      startBallSpeed)                         /* pixels per second: every new ball's magnitude */  \
    X(int, skipOpen, level, 0)                /* 1 while the exit is open */                       \
    X(int, lives, wholeGame, startLives)      /* spare lives */                                    \
    X(int, level, wholeGame, 0)               /* index into setList of the level in play */        \
    X(int, blocksLeft, level, 0)              /* cells of grid that hold a block */                \
    X(std::int32_t, lastMillis, wholeGame, 0) /* clock reading at the previous frame's start */    \
    X(Grid, grid, level, {})                  /* the level's blocks, 24 x 32 */                    \
    X(List<Ball>, balls, level, {})           /* balls in play */                                  \
    X(List<PowerUp>, powerUps, powers, {})    /* falling capsules */                               \
    X(List<Laser>, lasers, life, {}) /* bolts in flight; they fly on into the next level */        \
    X(List<std::string>, setList, wholeGame,                                                       \
      {}) /* level names in playing order, read at start-up */
// clang-format on

#define BRICKFALL_DECLARE_STATE(type, name, lifetime, start) extern type name;
BRICKFALL_GAME_STATE(BRICKFALL_DECLARE_STATE)
#undef BRICKFALL_DECLARE_STATE

// ---- the whole program: assets and channels, made once at start-up
// ----------------------------------------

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

// Serves a new stuck ball on the paddle: the one fixed way of making one.
void serveBall();
