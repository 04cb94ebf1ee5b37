// The game's one 5 x 9 pixel font, ' ' to '~'. The capsule letters and the
// text font are both drawn from it, so every letter the player sees matches.
#pragma once

constexpr int fontColumns = 5;     // font pixels across a glyph
constexpr int fontRows = 9;        // font pixels down a glyph, descenders included
constexpr int fontBaselineRow = 6; // the row capitals and digits stand on; two rows hang below

// True where the glyph of `character` has ink at (column, row), (0, 0) its
// top left. Anything outside the glyph or outside ' ' to '~' has none, so a
// caller may ask about a shadow's neighbours without checking bounds.
bool glyphInk(char character, int column, int row);
