// The art of the game's own interface, drawn over the play: the pause sign
// and the font. The program carries its own; a file of the same name in
// resources/ re-skins it. Not noted in recordings, as it changes nothing in play.
#pragma once

#include "platform/platform.h"

extern Image* fontImage;      // resources/font.png: 95 glyphs, characters 32 to 126
extern Image* pauseSignImage; // resources/paused.png

// At start-up, with the game's own images; a file in resources/ that cannot
// be used ends the start-up with its name and the reason, as theirs do.
void loadInterfaceArt();

// One image or strip of the interface's art (the level editor's too): the
// file at path, or the program's own when nothing is there; a file that
// cannot be used ends the start-up with its name and the reason.
Image* interfaceImageOrFail(const char* path);
Image* interfaceStripOrFail(const char* path, int cellWidth, int cellHeight, int cellCount);
