// The window's title: the level as players count it and its name
// ("Brickfall — level 3 of 30: Pyramid"), or the recording a replay plays.
#pragma once

#include <string>

// Before the game starts, for a replay: the title names the file instead.
void titleReplayOf(const std::string& fileName);
// After the start-up and after each frame: a new title when the level changed.
void titleTheWindow();

// A level's name as the title shows it, from its set-list name: the file's own
// name without the number it is ordered by, words apart and capitalised
// ("02-pyramid" is "Pyramid", "11-twin-towers" "Twin Towers"); "" when
// nothing is left ("07"). Made printable and short, as the set list is the
// user's.
std::string levelTitleName(const std::string& setListName);
