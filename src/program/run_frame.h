// One frame of a run, the same on the desktop and in the browser: the
// desktop's loop calls it until it says the run is over, the browser's
// callback once for each frame that is due.
#pragma once

// After beginPlay, once per frame: Escape, else the pause or a game frame,
// then the window's title and, when `keepSettings`, the player's settings
// (the browser keeps none while it replays). False when Escape ended the
// run, before any frame; the last life lost ends it from inside the frame.
bool runProgramFrame(bool keepSettings);
