// The pause: P, Pause or a gamepad's Start stop the game, and so does the
// window losing the player (focus gone to another window, minimised). Nothing
// moves while paused; the last frame stays on the screen, dimmed, under a
// sign. A pause control, a click, Space or Up (the left button's keys) play on.
// F1 (or a gamepad's Y) turns the sign over to the help page and back.
#pragma once

// Before each frame, after Escape: reads the pause controls and the window's
// focus, and whether the player plays on. True while the game is paused; a
// press that plays on is used up here, so it neither serves nor fires.
bool updatePause();

// A frame of the pause in place of a game frame: the clock is read but the
// game takes no time from it, so the frame after the pause moves by one
// frame's time. The still picture is drawn once and then held.
void runPausedFrame();

// The game as it stands, dimmed: what a sign or the help page is drawn over
// (a replay held by its watcher's too).
void drawDimmedPlay();

void resetPause(); // playing, as at the start of a run
