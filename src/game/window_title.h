// The window's title: the level as players count it ("Brickfall — level 3
// of 30"), or the recording a replay plays.
#pragma once

#include <string>

// Before the game starts, for a replay: the title names the file instead.
void titleReplayOf(const std::string& fileName);
// After the start-up and after each frame: a new title when the level changed.
void titleTheWindow();
