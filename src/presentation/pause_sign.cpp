#include "presentation/pause_sign.h"

#include <string>

#include "presentation/pause_sign_layout.h"
#include "presentation/text.h"
#include "state/game_state.h"

namespace {

// How to play on and where help is, in the words of the hand on the
// controls: a gamepad's buttons once one is plugged in.
const char* const playOnHint = "CLICK OR P TO PLAY  F1 HELP";
const char* const padPlayOnHint = "START TO PLAY  Y OR F1 HELP";

// A text width is a multiple of glyphWidth and the sign's sides are even,
// so these integer halves centre exactly, on whole pixels.
void drawCentredLine(const Image* font, int signLeft, int signWidth, int top,
                     const std::string& text) {
    drawText(font, signLeft + (signWidth - textWidth(text)) / 2, top, text);
}

} // namespace

void drawSign(const Image* sign, const Image* font, const std::string& upperLine,
              const std::string& lowerLine) {
    int left = (windowWidth - sign->width) / 2;
    int top = (windowHeight - sign->height) / 2;
    drawImage(sign, static_cast<float>(left), static_cast<float>(top), 0);
    drawCentredLine(font, left, sign->width, top + pauseSignLevelLineY, upperLine);
    drawCentredLine(font, left, sign->width, top + pauseSignHintLineY, lowerLine);
}

void drawPauseSign(const Image* sign, const Image* font, int levelNumber, int levelCount,
                   bool padPlugged) {
    drawSign(sign, font,
             "LEVEL " + std::to_string(levelNumber) + " OF " + std::to_string(levelCount),
             padPlugged ? padPlayOnHint : playOnHint);
}
