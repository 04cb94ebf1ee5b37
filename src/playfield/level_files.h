// The set list and the level files: reading them into setList and grid.
#pragma once

#include <string>
#include <vector>

#include "lib/load_budgets.h"
#include "platform/platform.h"

// A level is about 800 bytes and a set list a line per level: a text file
// far larger is not one of ours, and a set list of a million empty lines
// would take the machine's memory as names.
constexpr long maxGameTextBytes = 1 * mebi;

// A game file's path to open, and the same path as the user would name it.
struct GameFilePath {
    std::string open;
    std::string shown;
};

// Before start-up, for a set of levels of the user's own: its set list and
// levels are opened in `folder` (absolute, as the program moves into its own
// folder) and named in messages under `shownAs`. The shipped set is the
// default: "resources" for both.
void useLevelFolder(const std::string& folder, const std::string& shownAs);
GameFilePath setListFile(); // setlist.txt in the level folder
// name + ".txt" in the level folder, nothing trimmed, '\' read as '/'.
GameFilePath levelFile(const std::string& name);

// Start-up, once: every line of the set list becomes one level name, nothing
// trimmed or skipped.
void readSetList();
// The same from an open stream (the reader the fuzzer feeds).
void readSetListFrom(Stream* stream);
// The names a set list's stream holds, read as readSetList reads them, for
// those who look at a set without playing it (the checker, the editor).
std::vector<std::string> setListNamesIn(Stream* stream);
// How many levels the set list names now, setList left as it is: what
// --continue and --level are held against before the game reads it.
int countSetListLevels();

// Reads gridCells cells into grid, counting blocks into blocksLeft (which the
// caller zeroes); a short file leaves the rest empty.
void readLevelCells(Stream* stream);

// Puts the level's state back (resetLevelState: no balls, no powers, no
// capsules, the paddle at its start, the exit closed), fills grid from level n
// (wrapping to 0 past the end of setList), serves one ball and starts the
// serve pause. Bolts in flight and laserCooldown carry on.
void loadLevel(int n);

// For the level editor's trial of a level it holds: loadLevel fills the grid
// from these cells (gridCells of them, in grid order) instead of a file,
// whatever the level's index. nullptr goes back to the files.
void useLevelInMemory(const int* cells);

// Opens a game file for reading; a file that cannot be opened, or is larger
// than a level or set list can be, ends the program with its name and the reason.
Stream* openGameFile(const GameFilePath& path);
