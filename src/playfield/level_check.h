// The level checker behind --check-levels: what a level designer needs to
// know about each entry of a set list before playing it.
#pragma once

#include <string>
#include <vector>

#include "level_text.h"

// Something in a level file other than a digit, a space or a line end.
struct StrayByte {
    int line = 0;   // from 1
    int column = 0; // from 1, in bytes
    int byte = 0;
};

struct LevelCheck {
    LevelText text;                // the level as the game reads it, and what lies past the grid
    std::vector<StrayByte> strays; // the first few, in file order
    int strayCount = 0;            // all of them

    bool isShort() const { return text.cellsRead < gridCells; }
    bool isLong() const { return text.cellsAfterGrid > 0; }
    bool isEmpty() const { return text.blocks == 0; }
    bool hasProblem() const { return isShort() || isLong() || isEmpty() || strayCount > 0; }
};

// Reads a level's bytes as loadLevel does, and on to the end, noting
// everything odd on the way.
LevelCheck checkLevelBytes(const std::string& bytes);

// What is wrong with a checked level, a line for each problem, every line
// beginning with shownPath (made printable by the caller); "" when all is well.
std::string levelProblems(const std::string& shownPath, const LevelCheck& check);

// Checks the set list and every level it names in the level folder
// (useLevelFolder), printing a line per problem and a table of every entry to
// standard output. Returns the exit status: 0 when all is well, 1 otherwise.
int checkLevelSet();
