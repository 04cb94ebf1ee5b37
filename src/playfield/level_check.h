// The level checker behind --check-levels: what a level designer needs to
// know about each entry of a set list before playing it.
#pragma once

#include <string>
#include <vector>

#include "capsule_kinds.h"
#include "game_state.h"

// Something in a level file other than a digit, a space or a line end.
struct StrayByte {
    int line = 0;   // from 1
    int column = 0; // from 1, in bytes
    int byte = 0;
};

struct LevelCheck {
    int cells = 0;              // cells read, at most gridCells
    int cellsAfterGrid = 0;     // cells in the file after the last one read: never played
    int blocks = 0;             // cells above 0
    int capsules[capsuleKindCount] = {}; // blocks of each capsule kind, in capsuleKinds order
    std::vector<StrayByte> strays; // the first few, in file order
    int strayCount = 0;            // all of them

    bool isShort() const { return cells < gridCells; }
    bool isLong() const { return cellsAfterGrid > 0; }
    bool isEmpty() const { return blocks == 0; }
    bool hasProblem() const { return isShort() || isLong() || isEmpty() || strayCount > 0; }
};

// Reads a level's bytes as loadLevel does, noting everything odd on the way.
LevelCheck checkLevelBytes(const std::string& bytes);

// Checks the set list and every level it names in the level folder
// (useLevelFolder), printing a line per problem and a table of every entry to
// standard output. Returns the exit status: 0 when all is well, 1 otherwise.
int checkLevelSet();
