#include "game/replay_pause.h"

#include <string>

#include "game/pause.h"
#include "platform/platform.h"
#include "presentation/interface_art.h"
#include "presentation/pause_sign.h"
#include "state/game_state.h"

namespace {

bool held = false;
bool stillShown = false;

} // namespace

bool replayHeldByWatcher() {
    if (watcherPauseHit() % 2 != 0) {
        held = !held;
        stillShown = false;
    }
    return held;
}

bool runWatcherHeldFrame() {
    if (watcherStopped())
        return false;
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

void resetReplayPause() {
    held = false;
    stillShown = false;
}
