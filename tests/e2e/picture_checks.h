// Screenshots of the real program compared with the game's own images, and
// pictures shown at a whole scale taken back to game pixels.
#pragma once

#include <string>

#include "platform/platform.h"
#include "program_under_test.h"

// A shipped image from the build's resources, loaded as the game loads it
// (magenta see-through); throws std::runtime_error naming it when it cannot.
const Image* shippedImage(const std::string& name);

// The interface's art as the program carries it (the pause sign, say), named
// as in resources/; throws std::runtime_error when it carries no such image.
const Image* builtInImage(const std::string& name);

// The pause sign stands in the middle of the picture: its upper half, which
// the sign's own lines of text leave alone, as the program carries it.
bool pauseSignShown(const Screenshot& shot);

// Solid pixels of the image, drawn unscaled with its top-left corner at
// (left, top), that the shot does not show; of its first `rows` rows only,
// when given (the game may draw over the rest).
int mismatchedPixels(const Screenshot& shot, const Image* image, int left, int top, int rows = -1);

// Blocks of factor x factor pixels, counted from the shot's top-left corner,
// that are not all of one colour.
int unevenBlocks(const Screenshot& shot, int factor);

// One pixel per block of factor x factor: its top-left one. For a picture
// shown at a whole scale, the picture the game drew.
Screenshot gamePixels(const Screenshot& shot, int factor);

// The test's X screen, in pixels.
struct ScreenSize {
    int width = 0, height = 0;
};
ScreenSize screenSize(); // throws std::runtime_error with no X display

// The first frame of level 1 at scale 1, taken once from the built program:
// until the serve pause ends the picture stands still, the same on every run.
const Screenshot& firstFrameAtScaleOne();

// Pixels that differ between two shots of one size.
int differingPixels(const Screenshot& a, const Screenshot& b);

// The pixel `before` under the game's dimming: half of black over it halves
// each channel, the GL rounding either way.
bool dimmedFrom(std::uint32_t shown, std::uint32_t before);

// The paddle's left edge in a shot of the whole picture, read along its
// middle row, where nothing else is drawn; -1 when no paddle is drawn.
int paddleLeftEdge(const Screenshot& shot);
