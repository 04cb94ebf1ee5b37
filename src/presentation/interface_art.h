// The art of the game's own interface, drawn over the play: the pause sign
// and the font. Not noted in recordings, as it changes nothing in play.
#pragma once

#include "platform.h"

extern Image* fontImage;      // resources/font.png: 95 glyphs, characters 32 to 126
extern Image* pauseSignImage; // resources/paused.png

// At start-up, with the game's own images; a missing file ends the start-up
// with its name and the reason, as theirs do.
void loadInterfaceArt();
