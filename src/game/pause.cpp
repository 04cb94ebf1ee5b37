#include "game/pause.h"

#include "powerups/capsules.h"
#include "presentation/draw_frame.h"
#include "presentation/interface_art.h"
#include "presentation/pause_sign.h"
#include "state/game_state.h"

namespace {

bool paused = false;
bool stillShown = false; // the paused picture has been presented since the pause began

void drawStillPicture() {
    clearScreen();
    drawFallingCapsules(); // the capsules first, as a game frame draws them
    drawFrame();
    dimScreen();
    drawPauseSign(pauseSignImage, fontImage, level + 1, setList.count());
}

} // namespace

bool updatePause() {
    int pauses = pauseHit();
    int losses = focusLost();
    if (!paused) {
        if (pauses == 0 && losses == 0)
            return false;
        paused = true;
        stillShown = false;
        mouseButtonHit(leftButton); // a click made with the pause key is not kept for later
        return true;
    }
    int clicks = mouseButtonHit(leftButton);
    if (losses == 0 && (pauses > 0 || clicks > 0))
        paused = false;
    return paused;
}

void runPausedFrame() {
    lastMillis = clockMillis(); // the pause takes no time from the game
    if (stillShown && pictureKept()) {
        holdFrame(); // nothing moves: nothing new to draw
        return;
    }
    drawStillPicture();
    presentFrame(-1);
    stillShown = true;
}

bool gamePaused() {
    return paused;
}

void resetPause() {
    paused = false;
    stillShown = false;
}
