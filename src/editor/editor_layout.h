// Where the level editor puts things in the 768 x 768 window. The level
// itself stands where the game draws it; the rest goes below it, around the
// paddle band. The art tool (tools/make_art.cpp) reads these numbers too, to
// draw the grid's lines, the band and the marks to fit.
#pragma once

constexpr int editorGridBottom = 512; // pixels: 32 rows of 16, the grid's last row ends here

// The palette: the ten cell kinds, 0 to 9, left to right.
constexpr int paletteKinds = 10;
constexpr int paletteLeft = 80;      // x of kind 0's cell
constexpr int paletteSpacing = 64;   // pixels from one kind's x to the next
constexpr int paletteTop = 520;      // y of the cells
constexpr int paletteLabelTop = 540; // y of the digit under each

// A mark is a strip cell this size, drawn this far up and left of the cell it marks.
constexpr int editorMarkWidth = 40;
constexpr int editorMarkHeight = 24;
constexpr int editorMarkInset = 4;
// Its frames: the chosen kind's frame, an empty cell's swatch, the cell under the pointer.
constexpr int chosenKindMark = 0;
constexpr int emptyCellMark = 1;
constexpr int pointedCellMark = 2;
constexpr int editorMarkFrames = 3;

// Lines of text, 20 pixels high with their descenders, 19 apart (a descender
// ends a pixel above the capitals of the line below). Seven stand above the
// paddle band (700 to 732), the last ending 8 pixels above it; the state line
// is the status line below the band, where only one fits.
constexpr int editorLineSpacing = 19;
// The level's place in the set, its name, unsaved or not.
constexpr int levelLineTop = 558;
// Blocks, and blocks of each capsule kind.
constexpr int countsLineTop = levelLineTop + editorLineSpacing;
// Why a level cannot be edited, or an action failed; the rest of one too long
// for a line on the second.
constexpr int noticeLineTop = countsLineTop + editorLineSpacing;
constexpr int noticeSecondLineTop = noticeLineTop + editorLineSpacing;
// The lines of keys.
constexpr int helpLinesTop = noticeSecondLineTop + editorLineSpacing;
constexpr int helpLineCount = 3;
// Mirror painting, what the last action did, a name typed.
constexpr int stateLineTop = 740;
constexpr int editorTextLeft = 24;

// The editor's own frames of resources/editor_grid.png (768 x 768 each): the
// faint cell lines and the paddle band; the same with the centre line lit
// while mirror painting is on.
constexpr int gridFramePlain = 0;
constexpr int gridFrameMirrored = 1;
