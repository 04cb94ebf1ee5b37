// The pause sign's size and where its two lines of text go. The art tool
// (tools/make_art.cpp) leaves those rows of the sign plain fill and the game
// writes the text there (pause_sign.cpp), so both read these numbers.
#pragma once

constexpr int pauseSignWidth = 352;     // pixels; even, so it centres on whole pixels
constexpr int pauseSignHeight = 128;    // pixels; even, likewise
constexpr int pauseSignLevelLineY = 74; // pixels from the sign's top to the level line's top
constexpr int pauseSignHintLineY = 96;  // pixels from the sign's top to the hint line's top
