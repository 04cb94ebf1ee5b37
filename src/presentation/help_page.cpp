#include "presentation/help_page.h"

#include "presentation/text.h"
#include "state/capsule_kinds.h"
#include "state/game_state.h"

namespace {

struct ControlRow {
    const char* what;
    const char* mouse;
    const char* keys;
    const char* gamepad;
};

// The README's controls table, in the font's capitals and its columns' width.
const ControlRow controlRows[] = {
    {"", "MOUSE", "KEYS", "GAMEPAD"},
    {"STEER", "MOVE IT", "LEFT RIGHT A D", "STICK, D-PAD"},
    {"SERVE, FIRE", "LEFT BUTTON", "SPACE, UP", "A"},
    {"PAUSE, PLAY ON", "CLICK PLAYS", "P, PAUSE", "START, BACK"},
    {"THIS PAGE", "", "F1", "Y"},
    {"QUIT", "", "ESCAPE", "BACK IN A PAUSE"},
    {"FULL SCREEN", "", "F11, ALT+ENTER", ""},
    {"SOUND OFF, ON", "", "M", ""},
    {"WINDOW SIZE", "", "+ AND -", ""},
};

void drawCentred(const Image* font, int y, const char* text) {
    drawText(font, (windowWidth - textWidth(text)) / 2, y, text);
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
    for (const ControlRow& row : controlRows) {
        const char* columns[] = {row.what, row.mouse, row.keys, row.gamepad};
        for (int column = 0; column < 4; ++column)
            drawText(font, helpColumnXs[column], y, columns[column]);
        y += helpControlRowHeight;
    }
    drawCentred(font, y + helpControlRowHeight, "F1 CLOSES THIS PAGE; CLICK OR P PLAYS ON");
}
