// The level editor: `brickfall --edit [DIR]`.
#pragma once

#include <string>

// Opens the set in `folder` (absolute; named `shown` in messages) and runs
// the editor in the game's window until the designer quits. The platform has
// started. Returns the exit status.
int runEditor(const std::string& folder, const std::string& shown);
