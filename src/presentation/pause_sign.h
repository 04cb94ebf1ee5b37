#pragma once

#include <string>

#include "platform/platform.h"

// While the game is paused, over the dimmed last frame: the sign
// (resources/paused.png) centred in the 768 x 768 window, with
// "LEVEL n OF m" (n from 1) and the hint "CLICK OR P TO PLAY  F1 HELP" (with
// a gamepad plugged in, its buttons: "START TO PLAY  Y OR F1 HELP") each
// centred on its line of the sign, in `font` (text.h). Every position is a
// whole pixel, so the text stays crisp at any window scale.
void drawPauseSign(const Image* sign, const Image* font, int levelNumber, int levelCount,
                   bool padPlugged = false);

// Any sign drawn as that one (the level editor's UNSAVED sign): centred in
// the window, its two lines of text each centred on their rows.
void drawSign(const Image* sign, const Image* font, const std::string& upperLine,
              const std::string& lowerLine);
