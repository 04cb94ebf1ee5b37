#include "game/pause.h"

#include "lib/module_state.h"
#include "powerups/capsules.h"
#include "presentation/draw_frame.h"
#include "presentation/help_page.h"
#include "presentation/interface_art.h"
#include "presentation/pause_sign.h"
#include "state/game_state.h"

namespace {

// clang-format off
#define PAUSE_STATE(X)                                                                             \
    X(bool, paused, run, false)                                                                    \
    X(bool, helpShown, run, false)  /* the help page in place of the sign */                       \
    X(bool, stillShown, run, false) /* the paused picture presented since the pause began */       \
    X(bool, padShown, run, false)   /* the sign named a gamepad's buttons when it was drawn */
// clang-format on
BRICKFALL_MODULE_STATE(PAUSE_STATE)

void drawStillPicture() {
    drawDimmedPlay();
    padShown = gamepadPlugged();
    if (helpShown) {
        dimScreen(); // darker still: the page is read, not glanced at
        drawHelpPage(fontImage);
    } else {
        drawPauseSign(pauseSignImage, fontImage, level + 1, setList.count(), padShown);
    }
}

// F1 (or a gamepad's Y) turns the page over while paused, and only then.
void turnHelpPage() {
    if (keyHit(virtualKeyF1) % 2 == 0)
        return;
    helpShown = !helpShown;
    stillShown = false;
}

} // namespace

void drawDimmedPlay() {
    clearScreen();
    drawFallingCapsules(); // the capsules first, as a game frame draws them
    drawFrame();
    dimScreen();
}

bool updatePause() {
    int pauses = pauseHit();
    int losses = focusLost();
    if (!paused) {
        if (pauses == 0 && losses == 0)
            return false;
        paused = true;
        helpShown = false;
        stillShown = false;
        mouseButtonHit(leftButton); // a click made with the pause key is not kept for later
        keyHit(virtualKeyF1);       // nor is an F1 pressed in play, where it does nothing
        gamePausedNow(true);
        return true;
    }
    int clicks = mouseButtonHit(leftButton);
    turnHelpPage();
    if (losses == 0 && (pauses > 0 || clicks > 0))
        paused = false;
    gamePausedNow(paused);
    return paused;
}

void runPausedFrame() {
    lastMillis = clockMillis(); // the pause takes no time from the game
    if (stillShown && pictureKept() && padShown == gamepadPlugged()) {
        holdFrame(); // nothing moves: nothing new to draw
        return;
    }
    drawStillPicture();
    presentFrame(-1);
    stillShown = true;
}

void resetPause() {
    paused = false;
    helpShown = false;
    stillShown = false;
    gamePausedNow(false);
}
