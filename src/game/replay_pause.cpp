/*
 * Turns the watcher's presses into a hold and, while it lasts, shows the dimmed play under a sign.
 * Both functions share the flag that says whether this hold's picture has been drawn.
 */
#include "game/replay_pause.h"

#include <string>

#include "game/pause.h"
#include "lib/module_state.h"
#include "platform/platform.h"
#include "presentation/interface_art.h"
#include "presentation/pause_sign.h"
#include "state/game_state.h"

namespace {

#define REPLAY_PAUSE_STATE(X)                                                                      \
    X(bool, held, run, false)                                                                      \
    X(bool, stillShown, run, false)
BRICKFALL_MODULE_STATE(REPLAY_PAUSE_STATE)

} // namespace

bool replayHeldByWatcher() {
    // Two presses since the last look cancel out (2 % 2 is 0); three count as one.
    if (watcherPauseHit() % 2 != 0) {
        held = !held;
        stillShown = false;
    }
    return held;
}

bool runWatcherHeldFrame() {
    if (watcherStopped())
        return false;
    // A picture the window has lost is drawn again too.
    bool drawAgain = !stillShown || !pictureKept();
    if (drawAgain) {
        drawDimmedPlay();
        drawSign(pauseSignImage, fontImage,
                 "LEVEL " + std::to_string(level + 1) + " OF " + std::to_string(setList.count()),
                 "REPLAY HELD  P PLAYS IT ON");
    }
    showWatcherFrame(drawAgain);
    stillShown = true;
    return true;
}
