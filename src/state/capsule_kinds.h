// The seven kinds of capsule, one row each: everything the game knows about a
// kind in one place. The level loader and checker, destroyBlock, start-up and
// applyPower read it, and so does a level editor's palette of cell kinds.
#pragma once

#include "state/game_state.h"

struct CapsuleKind {
    int cell;               // the value (the digit in a level file) of the cell that releases it
    char letter;            // its name in the level checker's table and docs/levels.md
    int power;              // the power kind it gives when caught
    Image** image;          // its strip of capsuleFrames frames, loaded at start-up
    const char* imageFile;  // where start-up loads that strip from
    Sound** caughtSound;    // played on a fresh channel when it is caught; nullptr for none
    const char* whatItDoes; // the help page's line for it, in the player's words
};

constexpr int capsuleKindCount = 7;

// In the order of their cells and power bits, which is also the order start-up
// loads the strips in.
inline constexpr CapsuleKind capsuleKinds[capsuleKindCount] = {
    {2, 'E', powerEnlarge, &enlargeImage, "resources/e.png", &enlargeSound,
     "A PADDLE TWICE AS WIDE"},
    {3, 'C', powerCatch, &catchImage, "resources/c.png", nullptr,
     "THE PADDLE CATCHES THE BALL; SERVE LETS GO"},
    {4, 'D', powerDuplicate, &duplicateImage, "resources/d.png", nullptr,
     "EVERY BALL IN PLAY BECOMES TWO"},
    {5, 'S', powerSlow, &slowImage, "resources/s.png", nullptr,
     "THE BALLS SLOW BACK TO THEIR FIRST SPEED"},
    {6, 'L', powerLaser, &laserPowerImage, "resources/l.png", nullptr,
     "A LASER: SERVE FIRES TWO BOLTS UPWARDS"},
    {7, 'P', powerLife, &lifePowerImage, "resources/p.png", &lifeSound, "ONE MORE SPARE LIFE"},
    {8, 'X', powerSkip, &skipPowerImage, "resources/x.png", nullptr,
     "THE EXIT OPENS: PUSH THE PADDLE OUT RIGHT"},
};

// The kind a block of this cell value releases; nullptr for an empty cell or a plain block.
const CapsuleKind* capsuleKindOfCell(int cell);

// The kind that gives this power; nullptr for a value that is no power kind.
const CapsuleKind* capsuleKindOfPower(int power);
