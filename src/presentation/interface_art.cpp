/*
 * Loads the font strip and the pause sign into two shared pointers, turning a failed load into a
 * PlatformError that names the path. Both pointers are null until loadInterfaceArt has run.
 */
#include "presentation/interface_art.h"

#include "lib/module_state.h"
#include "presentation/text.h"

#define INTERFACE_ART(X)                                                                           \
    X(Image*, fontImage, program, nullptr)                                                         \
    X(Image*, pauseSignImage, program, nullptr)
BRICKFALL_MODULE_STATE(INTERFACE_ART)

namespace {

// Both end characters count, giving 95 cells: frames 0 to 94, as glyphFrame in text.cpp numbers
// them.
constexpr int fontGlyphs = 126 - 32 + 1;

// Receives the finished load's result, so loadFailureReason() is asked straight after the load
// that failed.
Image* orFail(Image* image, const char* path) {
    if (!image)
        throw PlatformError(std::string(path) + ": " + loadFailureReason());
    return image;
}

} // namespace

Image* interfaceImageOrFail(const char* path) {
    return orFail(loadInterfaceImage(path), path);
}

Image* interfaceStripOrFail(const char* path, int cellWidth, int cellHeight, int cellCount) {
    return orFail(loadInterfaceImageStrip(path, cellWidth, cellHeight, cellCount), path);
}

void loadInterfaceArt() {
    fontImage = interfaceStripOrFail("resources/font.png", glyphWidth, glyphHeight, fontGlyphs);
    pauseSignImage = interfaceImageOrFail("resources/paused.png");
}
