// The player's settings, kept from run to run in the settings file: how the
// game is shown and heard, and the furthest level reached in each level set.
#pragma once

#include <string>

#include "platform/platform.h"

// Once, before the platform starts: reads the file. One that cannot be used
// is named in one line and the defaults are played with.
void readPlayerSettings();
// How the last run left the window and the sound.
Presentation savedPresentation();
// The furthest level reached in the set of this name, from 1; 0 when none is kept.
int furthestLevelReached(const std::string& setName);

// The presentation the run begins with, as chosen from the settings and the
// command line: what the player changes from it is what gets kept.
void startKeepingSettings(const Presentation& chosen);
// The run's set: the furthest level reached in it is kept as play goes on.
// Not called for a replay, whose levels were reached by someone before.
void keepProgressIn(const std::string& setName);

// After each frame: a level further than any before, and a change the
// player made to the window or sound, are written to the file. A file that
// cannot be written is said once; the game plays on. While another copy of
// the game is writing the file, the changes wait for a later frame: no frame
// waits for it.
void keepPlayerSettings();

// How long the end of a run waits for another copy to finish with the file.
constexpr int settingsWaitAtEndMilliseconds = 3000;
// As the run ends (Escape, the last life lost, the editor closed): changes
// still waiting for another copy, and any made in the last frame, are
// written, once it lets the file go within `waitMilliseconds`; else one line
// says they are not saved.
void finishKeepingSettings(int waitMilliseconds = settingsWaitAtEndMilliseconds);
