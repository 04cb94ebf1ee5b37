// The level checker behind --check-levels: what a level designer needs to
// know about each entry of a set list before playing it.
#pragma once

#include <string>
#include <vector>

#include "playfield/level_text.h"

// Something in a level file other than a digit, a space or a line end.
struct StrayByte {
    int line = 0;   // from 1
    int column = 0; // from 1, in bytes
    int byte = 0;
};

// A text line holding cells, but not a row's worth. The game reads cells
// 24 at a time whatever the lines say, so every cell after it is drawn
// that many places off, until another such line makes it even.
struct UnevenRow {
    int line = 0;  // from 1
    int cells = 0; // at least 1, never gridColumns
};

struct LevelCheck {
    LevelText text;                // the level as the game reads it, and what lies past the grid
    std::vector<StrayByte> strays; // the first few, in file order
    int strayCount = 0;            // all of them
    std::vector<UnevenRow> unevenRows; // the first few, in file order
    int unevenRowCount = 0;            // all of them
    int lastCellLine = 0;              // the last text line holding a cell; 0 when none does

    bool isShort() const { return text.cellsRead < gridCells; }
    bool isLong() const { return text.cellsAfterGrid > 0; }
    bool isEmpty() const { return text.blocks == 0; }
    bool hasProblem() const {
        return isShort() || isLong() || isEmpty() || strayCount > 0 || unevenRowCount > 0;
    }
};

// Reads a level's bytes as loadLevel does, and on to the end, noting
// everything odd on the way.
LevelCheck checkLevelBytes(const std::string& bytes);

// What is wrong with a checked level, a line for each problem, every line
// beginning with shownPath (made printable by the caller); "" when all is well.
std::string levelProblems(const std::string& shownPath, const LevelCheck& check);

// What is wrong with the set list's name on line `line` (from 1) as the game
// reads it, a line for each problem beginning with shownListPath; "" when
// nothing is. Whether a file of that name exists is the caller's to know.
std::string setListNameProblems(const std::string& shownListPath, int line,
                                const std::string& name);

// Checks the set list and every level it names in the level folder
// (useLevelFolder), printing a line per problem and a table of every entry to
// standard output. Returns the exit status: 0 when all is well, 1 otherwise.
int checkLevelSet();

// The first line checkLevelSet would print about a problem, without the
// trailing line end, or "" when the set has none; also "" when the set list
// cannot be read or names no level, which the game says itself as it starts.
// Reads the files unrecorded, so a play run may ask before it records.
std::string firstLevelSetProblem();
