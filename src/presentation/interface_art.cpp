#include "interface_art.h"

#include "text.h"

Image* fontImage = nullptr;
Image* pauseSignImage = nullptr;

namespace {

constexpr int fontGlyphs = 126 - 32 + 1;

void mustHave(Image* image, const char* path) {
    if (!image)
        throw PlatformError(std::string(path) + ": " + loadFailureReason());
}

} // namespace

void loadInterfaceArt() {
    const char* fontPath = "resources/font.png";
    const char* signPath = "resources/paused.png";
    fontImage = loadInterfaceImageStrip(fontPath, glyphWidth, glyphHeight, fontGlyphs);
    mustHave(fontImage, fontPath);
    pauseSignImage = loadInterfaceImage(signPath);
    mustHave(pauseSignImage, signPath);
}
