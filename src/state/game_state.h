// Every variable, constant and record of the game. All of it is module-level
// and single; every step reads and changes it directly. Positions and sizes
// are window pixels (origin top-left, y downwards), times are seconds.
// The given names escapeTimer, skipOpen and powerSkip are the exit's; our own names say exit.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "lib/field_count.h"
#include "platform/platform.h"

// ---- records --------------------------------------------------------------
//
// Beside each record, the list of its fields in the order the state digest
// (game_digest.cpp) reads them, and how: F(field, asFloat), F(field, asInt),
// or F(field, notDigested) for the shared image pointer, which would make two
// equal states differ. Every field is in its list; the static_assert below
// each stops the build when a field is added to the record and not to the
// list. The golden replays pin the digest: a new field goes at the end.

#define BRICKFALL_COUNT_FIELD(field, digested) +1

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
// clang-format off: one field a line
#define BRICKFALL_BALL_FIELDS(F)                                                                   \
    F(x, asFloat)                                                                                  \
    F(y, asFloat)                                                                                  \
    F(xVel, asFloat)                                                                               \
    F(yVel, asFloat)                                                                               \
    F(magnitude, asFloat)                                                                          \
    F(xRelativeToPaddle, asFloat)                                                                  \
    F(stuck, asFloat)                                                                              \
    F(image, notDigested)
// clang-format on
static_assert(fieldCount<Ball>() == 0 BRICKFALL_BALL_FIELDS(BRICKFALL_COUNT_FIELD),
              "list the new Ball field in BRICKFALL_BALL_FIELDS");

struct PowerUp {
    float x = 0;                  // left edge
    float y = 0;                  // top edge
    int power = 0;                // one power kind
    int frame = 0;                // animation frame, 0 to 7
    float timer = 0;              // seconds gathered towards the next frame
    const Image* image = nullptr; // the kind's capsule strip, shared
};
// clang-format off: one field a line
#define BRICKFALL_POWER_UP_FIELDS(F)                                                               \
    F(x, asFloat)                                                                                  \
    F(y, asFloat)                                                                                  \
    F(timer, asFloat)                                                                              \
    F(power, asInt)                                                                                \
    F(frame, asInt)                                                                                \
    F(image, notDigested)
// clang-format on
static_assert(fieldCount<PowerUp>() == 0 BRICKFALL_POWER_UP_FIELDS(BRICKFALL_COUNT_FIELD),
              "list the new PowerUp field in BRICKFALL_POWER_UP_FIELDS");

struct Laser {
    float x = 0; // left edge
    float y = 0; // top edge
};
#define BRICKFALL_LASER_FIELDS(F) F(x, asFloat) F(y, asFloat)
static_assert(fieldCount<Laser>() == 0 BRICKFALL_LASER_FIELDS(BRICKFALL_COUNT_FIELD),
              "list the new Laser field in BRICKFALL_LASER_FIELDS");

// ---- capsule kinds: one row each ------------------------------------------
//
// Everything the game knows about a kind of capsule, in one row: the power
// it gives (the enumerator, with its bit in the power set), the cell value
// (the digit in a level file) of the block that releases it, its letter in
// the level checker's table and docs/levels.md, its strip of capsuleFrames
// frames (the variable and the file start-up loads it from), the sound of its
// catch (nullptr for none) and the help page's line for it.
//
// From these rows come the power kinds below, the strips' variables and their
// place in the load order (the asset list), the table start-up, the level
// loader and checker, destroyBlock, applyPower and the editor read
// (capsule_kinds.h), every per-kind array's size (capsuleKindCount), the help
// page's rows and make_art's strips. A new kind is one row here, its strip
// (drawn by make_art, which stops building until it is told how) and its
// effect in power_effects.cpp, whose switch over Power stops the build until
// it has the new case. The rows stand in the order of the help page, the
// checker's columns and the strips' loading.
//
// K(context..., power, bit, cell, letter, strip, strip file, caught sound,
// what it does): the row macro K is handed whatever follows it, so a list
// that holds the rows (the asset list) can make rows of its own from them;
// BRICKFALL_CAPSULE_KINDS(X) calls X with the columns alone.

// clang-format off: one row a kind
#define BRICKFALL_CAPSULE_ROWS(K, ...)                                                             \
    K(__VA_ARGS__, powerEnlarge, 1, 2, 'E', enlargeImage, "resources/e.png", &enlargeSound,        \
      "A PADDLE TWICE AS WIDE")                                                                    \
    K(__VA_ARGS__, powerCatch, 2, 3, 'C', catchImage, "resources/c.png", nullptr,                  \
      "THE PADDLE CATCHES THE BALL; SERVE LETS GO")                                                \
    K(__VA_ARGS__, powerDuplicate, 4, 4, 'D', duplicateImage, "resources/d.png", nullptr,          \
      "EVERY BALL IN PLAY BECOMES TWO")                                                            \
    K(__VA_ARGS__, powerSlow, 8, 5, 'S', slowImage, "resources/s.png", nullptr,                    \
      "THE BALLS SLOW BACK TO THEIR FIRST SPEED")                                                  \
    K(__VA_ARGS__, powerLaser, 16, 6, 'L', laserPowerImage, "resources/l.png", nullptr,            \
      "A LASER: SERVE FIRES TWO BOLTS UPWARDS")                                                    \
    K(__VA_ARGS__, powerLife, 32, 7, 'P', lifePowerImage, "resources/p.png", &lifeSound,           \
      "ONE MORE SPARE LIFE")                                                                       \
    K(__VA_ARGS__, powerSkip, 64, 8, 'X', skipPowerImage, "resources/x.png", nullptr,              \
      "THE EXIT OPENS: PUSH THE PADDLE OUT RIGHT")
// clang-format on

#define BRICKFALL_CAPSULE_COLUMNS(X, ...) X(__VA_ARGS__)
#define BRICKFALL_CAPSULE_KINDS(X) BRICKFALL_CAPSULE_ROWS(BRICKFALL_CAPSULE_COLUMNS, X)

// The power kinds, one bit each: a held power is its bit in `powers`, and a
// falling capsule's `power` is one of them.
#define BRICKFALL_POWER_ENUMERATOR(power, bit, ...) power = bit,
enum Power : int { BRICKFALL_CAPSULE_KINDS(BRICKFALL_POWER_ENUMERATOR) };
#undef BRICKFALL_POWER_ENUMERATOR

#define BRICKFALL_COUNT_ROW(...) +1
constexpr int capsuleKindCount = 0 BRICKFALL_CAPSULE_KINDS(BRICKFALL_COUNT_ROW);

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

// ---- the whole program: assets and channels, made once at start-up -------
//
// Every picture and sound the rules use, one row each, in the order start-up
// loads them (a replay takes a recording's files as a set, so a new row may
// go anywhere). X(kind, variable, file):
// an image is one picture, a strip a capsule's capsuleFrames frames of
// cellWidth x cellHeight (the capsule rows' own, in their order), a sound a
// WAV file. The variables' declarations and definitions (game_state.cpp) and
// the load (start_up.cpp) are made from this list. BRICKFALL_ASSET_ROWS(K, X)
// calls K(X, kind, variable, file), for a list that holds the rows.

enum class AssetKind { image, strip, sound };

// The variable's type for an asset of this kind.
template <AssetKind kind>
using AssetVariable = std::conditional_t<kind == AssetKind::sound, Sound*, Image*>;

#define BRICKFALL_CAPSULE_STRIP(K, X, power, bit, cell, letter, picture, file, ...)                \
    K(X, strip, picture, file)

// clang-format off: one row an asset
#define BRICKFALL_ASSET_ROWS(K, X)                                                                 \
    K(X, image, paddleImage, "resources/paddle.png")                                               \
    K(X, image, ballImage, "resources/ball.png")                                                   \
    K(X, image, blockImage, "resources/block.png")                                                 \
    BRICKFALL_CAPSULE_ROWS(BRICKFALL_CAPSULE_STRIP, K, X)                                          \
    K(X, image, laserImage, "resources/laser.png")                                                 \
    K(X, image, skipImage, "resources/skip.png")                                                   \
    K(X, image, lifeImage, "resources/life.png")                                                   \
    K(X, sound, startSound, "resources/start.wav")                                                 \
    K(X, sound, paddleSound, "resources/paddle.wav")                                               \
    K(X, sound, laserSound, "resources/laser.wav")                                                 \
    K(X, sound, blockSound, "resources/block.wav")                                                 \
    K(X, sound, stickSound, "resources/stick.wav")                                                 \
    K(X, sound, dieSound, "resources/die.wav")                                                     \
    K(X, sound, enlargeSound, "resources/enlarge.wav")                                             \
    K(X, sound, lifeSound, "resources/life.wav")                                                   \
    K(X, sound, escapeSound, "resources/escape.wav")
// clang-format on
#define BRICKFALL_ASSETS(X) BRICKFALL_ASSET_ROWS(BRICKFALL_CAPSULE_COLUMNS, X)

#define BRICKFALL_DECLARE_ASSET(kind, variable, file)                                              \
    extern AssetVariable<AssetKind::kind> variable;
BRICKFALL_ASSETS(BRICKFALL_DECLARE_ASSET)
#undef BRICKFALL_DECLARE_ASSET

extern Channel blockChannel;  // every play of blockSound
extern Channel paddleChannel; // every play of paddleSound
extern Channel laserChannel;  // every play of laserSound

// Serves a new stuck ball on the paddle: the one fixed way of making one.
void serveBall();
