// The set list and the level files: reading them into setList and grid.
#pragma once

#include <string>

#include "platform.h"

// Start-up, once: every line of resources/setlist.txt becomes one level name,
// nothing trimmed or skipped.
void readSetList();

// Fills grid from level n (wrapping to 0 past the end of setList), then puts
// every per-level setting back: one served ball, no powers, no capsules, the
// paddle at 300 and 64 wide, a serve pause, the exit closed. Bolts in flight
// and laserCooldown carry on.
void loadLevel(int n);

// Opens a game file for reading; a file that cannot be opened ends the
// program with its name and the reason.
Stream* openGameFile(const std::string& path);
