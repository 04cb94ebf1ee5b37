/*
 * Draws the whole help page in one call, keeping nothing between calls. A running y steps down one
 * row per entry of capsuleKinds, then restarts at a fixed height for the controls table, whose
 * rows come from controlLines().
 */
#include "presentation/help_page.h"

#include <array>
#include <iterator>

#include "platform/controls.h"
#include "presentation/text.h"
#include "state/capsule_kinds.h"
#include "state/game_state.h"

namespace {

// The capsule rows stand above the controls' title: eight fit, a ninth would
// be written over it.
static_assert(helpFirstCapsuleY + capsuleKindCount * helpCapsuleRowHeight <= helpControlsTitleY,
              "the help page has no room for another capsule row above CONTROLS");

// Text wider than the window gets a negative x and runs off both sides.
void drawCentred(const Image* font, int y, const char* text) {
    drawText(font, (windowWidth - textWidth(text)) / 2, y, text);
}

// What, mouse, keys, gamepad: one text a column.
using ControlColumns = std::array<const char*, std::size(helpColumnXs)>;

// No entry may be null, since drawText takes a std::string built from each; a blank heading is
// passed as "".
void drawControlLine(const Image* font, int y, const ControlColumns& columns) {
    for (std::size_t column = 0; column < columns.size(); ++column)
        drawText(font, helpColumnXs[column], y, columns[column]);
}

} // namespace

void drawHelpPage(const Image* font) {
    drawCentred(font, helpTitleY, "CATCH A CAPSULE FOR ITS POWER");
    int y = helpFirstCapsuleY;
    for (const CapsuleKind& kind : capsuleKinds) {
        drawImage(*kind.image, static_cast<float>(helpCapsuleX), static_cast<float>(y), 0);
        drawText(font, helpLetterX, y, std::string(1, kind.letter));
        drawText(font, helpWhatItDoesX, y, kind.whatItDoes);
        y += helpCapsuleRowHeight;
    }
    drawCentred(font, helpControlsTitleY, "CONTROLS");
    y = helpFirstControlY;
    drawControlLine(font, y, {"", "MOUSE", "KEYS", "GAMEPAD"});
    for (const ControlLine& line : controlLines()) {
        // Stepped before drawing, so the first control lands at 372 + 24 = 396, below the
        // headings.
        y += helpControlRowHeight;
        drawControlLine(font, y, {line.what, line.mouse, line.keysNamed, line.gamepad});
    }
    // With the second step in the call below, the closing line sits 48 pixels under the last
    // control, leaving one row empty.
    y += helpControlRowHeight;
    drawCentred(font, y + helpControlRowHeight, "F1 CLOSES THIS PAGE; CLICK OR P PLAYS ON");
}
