#pragma once

#include "platform.h"

// While the game is paused, over the dimmed last frame: the sign
// (resources/paused.png) centred in the 768 x 768 window, with
// "LEVEL n OF m" (n from 1) and the hint "P OR CLICK TO PLAY ON" each centred
// on its line of the sign, in `font` (text.h). Every position is a whole
// pixel, so the text stays crisp at any window scale.
void drawPauseSign(const Image* sign, const Image* font, int levelNumber, int levelCount);
