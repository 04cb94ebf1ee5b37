// How a run of the game starts, the same on the desktop and in the browser:
// the player's settings, the level to start at (--continue, --level), the
// window and sound as the player keeps them, where progress is kept, then
// the game's own start-up to its first frame. Each program adds only what
// its machine needs around these: the desktop its program folder, the
// recording and the display; the browser the settings it keeps in the page.
#pragma once

#include <stdexcept>
#include <string>

#include "game/command_line.h"
#include "platform/platform.h"

// A valid option that the game's files make impossible (a level past the
// end of the set list): the desktop's program exits with 2, the browser's
// page says it, each with the same line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RunPlan {
    std::string setName;      // what the settings keep the set's progress under
    std::string replayName;   // the recording's file name in a replay, else ""
    bool readSettings = true; // false where nothing is shown (a headless replay) or kept
};

// Before the display is looked for: the player's settings, the start level
// that --continue chooses, the presentation, and the window's title for a
// replay or the set whose progress is kept. The set list must be where it
// is read from (the desktop enters its program folder for the shipped set).
void prepareRun(Options& options, const RunPlan& plan);

// What the player takes away from a run, said as it ends: the level reached
// out of the set, where --continue would start, and how it ended.
std::string runEndLine(const std::string& setName, bool lastLifeLost);

// --continue: the furthest level reached in the set, or its last level if
// it has grown shorter since; 1 at the least.
int continueLevel(const std::string& setName);

// The window and sound the player left the last run with, unless the
// command line says otherwise for this run.
Presentation chosenPresentation(const Options& options);

// --level N names the Nth entry of the set list: read it now, so a number
// past its end is a usage error before the game starts, on every device.
void startAtLevel(int startLevel);

// After the platform's start-up: the game's, to its first frame, and the
// window's title. A kept scale that came down to fit this screen is kept so.
void beginPlay();
