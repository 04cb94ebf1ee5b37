#include "presentation/text.h"

namespace {

constexpr int firstGlyph = ' ';
constexpr int lastGlyph = '~';

// The strip's cell for a byte. Bytes are taken unsigned, so a byte of UTF-8
// or any other 128..255 is outside the font and shows as '?'.
int glyphFrame(char character) {
    int code = static_cast<unsigned char>(character);
    if (code < firstGlyph || code > lastGlyph)
        code = '?';
    return code - firstGlyph;
}

} // namespace

int textWidth(const std::string& text) {
    return static_cast<int>(text.size()) * glyphWidth;
}

// Spaces are drawn too (their cell is clear): one draw a byte keeps the
// positions plain to follow in a log of draws.
void drawText(const Image* font, int x, int y, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        drawImage(font, static_cast<float>(x + static_cast<int>(i) * glyphWidth),
                  static_cast<float>(y), glyphFrame(text[i]));
}
