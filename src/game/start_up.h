#pragma once

// Everything between the platform's start-up and the first frame: the window,
// the assets, the channels, the set list, and level 0 with its served ball.
// A missing or unreadable file ends it with the file's name and the reason.
void startGame();

// The second half of it: the set list (unless read already), then the level
// `level` with its served ball, unpaused. The browser's game starts again
// with it after a game over.
void startPlaying();

// The first half of it, which the level editor shares: the window (the
// pointer hidden), every image and sound, the channels.
void openGameWindow();
