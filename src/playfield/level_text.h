// The level file format, parsed one way for the game and the level checker
// alike, so the two can never disagree about a level.
#pragma once

#include "state/capsule_kinds.h"
#include "state/game_state.h"

// A level file as read so far. Bytes below the digit 0 (line ends, spaces,
// tabs, '!' to '/') are spacing; every other byte is one cell of value
// byte - '0', filling the grid row by row from the top-left corner.
struct LevelText {
    int cells[gridCells] = {};      // in grid order; cells not yet read are 0
    int cellsRead = 0;              // at most gridCells
    int cellsAfterGrid = 0;         // cells past the last one the game reads: counted, not kept
    int blocks = 0;                 // cells read that hold a block (above 0)
    PerCapsuleKind<int> capsules{}; // of those, the blocks of each kind, in capsuleKinds order

    bool gridFull() const { return cellsRead == gridCells; }
};

// Takes the file's next byte, 0 to 255. The game stops feeding bytes once the
// grid is full; the checker goes on to the end to count what is never read.
void readLevelByte(LevelText& text, int byte);
