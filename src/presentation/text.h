// Text in the game's pixel font: resources/font.png (the program's own copy
// unless one is there), loaded as a strip of 95 cells of 12 x 20, cell k the
// glyph of character 32 + k (' ' to '~'): capitals in the top 16 pixels, the
// tails of g, j, p, q, y and the comma in the 4 below. The pause sign, the
// help page and the level editor write with it.
#pragma once

#include <string>

#include "platform/platform.h"

constexpr int glyphWidth = 12;  // pixels a character advances
constexpr int glyphHeight = 20; // pixels; a line of text, descenders and shadow included

// Pixels the text advances: glyphWidth for every byte, as drawText draws one
// glyph for each.
int textWidth(const std::string& text);
// Each character's glyph from `font` (the strip above), left to right from
// (x, y), its top-left corner; a character outside 32..126 draws as '?'.
void drawText(const Image* font, int x, int y, const std::string& text);
