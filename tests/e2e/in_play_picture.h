// A picture of the game in play, taken from the real program while a simple
// player keeps the ball going with the real pointer.
#pragma once

#include "program_under_test.h"

// Plays `level` (from 1) until one frame shows the ball in flight in the open,
// at least a few blocks broken and a capsule falling; gives the frame that
// came nearest when `seconds` run out first.
Screenshot pictureInPlay(int level, double seconds);
