// A replay in a window, held by its watcher: P (Pause, a gamepad's Start)
// stops the picture under a sign and plays on, as in a game. The replay's
// own pauses, the player's, come from the recording as they were played;
// this one is the watcher's and takes nothing from it.
#pragma once

// Before each frame of a replay: true while the watcher holds it.
bool replayHeldByWatcher();
// A frame of the hold in place of a game frame: the still picture drawn
// once under the sign, then held. False once the watcher stopped the replay
// with Escape.
bool runWatcherHeldFrame();
