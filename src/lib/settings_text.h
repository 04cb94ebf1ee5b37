// The player's settings, kept from run to run in a text file the player may
// read and edit, one setting a line:
//
//   # brickfall settings: written by the game when you change them in play
//   scale 2
//   fullscreen no
//   fit sharp
//   mute yes
//   furthest 12 /home/u/levels
//   furthest 30 shipped
//
// A line is a key, one space, and its value. `scale` takes 1 to 4;
// `fullscreen` and `mute` take yes or no; `fit` takes sharp (full screen
// fills the screen's height, whole scales first) or whole (whole scales only); `furthest` takes a
// level from 1, one space, and the set's name to the end of the line, spaces and all. When a key
// comes twice the last one counts. Blank lines and lines that begin with # are skipped (the game
// writes back only its own comment). A line with another key is one a newer version wrote: kept as
// it is and written back. A carriage return at a line's end is dropped. A known key with a bad
// value costs only its own line: it is left out, and the rest is kept. Any
// other control byte (a tab aside) means the file is not text: nothing in it
// is taken, and the game leaves it alone.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// A settings file is a few dozen lines; anything near this is not one.
constexpr long maxSettingsBytes = 64 * 1024;

// What the player chose in the game and keeps from run to run.
struct Settings {
    int scale = 1; // screen pixels per game pixel in a window, 1 to 4
    bool fullScreen = false;
    bool fitWhole = false; // full screen at the largest whole scale alone
    bool muted = false;
    // The furthest level reached, counted from 1, by level set: the key is the
    // caller's name for the set (it passes "shipped" or the set folder's absolute path).
    std::map<std::string, int> furthestLevel;
    std::vector<std::string> otherLines; // lines a newer version wrote: kept as they were
};

// What reading a settings file's text found wrong, if anything.
struct SettingsTextFaults {
    std::string first; // the first fault and its line ("line 3: mute takes yes or no"); "" if none
    int badLines = 0;  // lines left out for a bad value
    bool notText = false; // a control byte: nothing is taken from the file
};

// The text of a settings file into `settings`: every good line, the bad ones
// left out and counted.
SettingsTextFaults readSettingsText(std::string_view text, Settings& settings);

// The text written for `settings`. What the file cannot hold is left out
// rather than written corrupt: a set name that is empty or holds a control
// byte, a level below 1, another line that holds a control byte or begins
// with a known key; a scale out of 1 to 4 is written as the nearest one.
std::string settingsText(const Settings& settings);
