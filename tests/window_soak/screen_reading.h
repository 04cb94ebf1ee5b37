// What else the player reads off a screenshot of the game: falling capsules
// near the paddle, the spare-life icons, the open exit.
#pragma once

#include <array>
#include <vector>

#include "program_under_test.h"

struct CapsuleSighting {
    int x = 0; // left edge, client pixels: a capsule falls straight down its block's column
    int y = 0; // top edge, to a pixel
};

// Capsules low enough to be caught soon: tops from 600 to 716.
std::vector<CapsuleSighting> findLowCapsules(const Screenshot& shot);

int countLifeIcons(const Screenshot& shot);

// The 24 x 32 grid of cells as shown: true where a block is drawn, at
// cellIndex(column, row).
std::array<bool, 768> readBlocks(const Screenshot& shot);

// The paddle's width as drawn: 64, 128, or between while it grows.
int paddleWidthShown(const Screenshot& shot);

// True while the exit arrow is shown at the bottom right.
bool exitShown(const Screenshot& shot);
