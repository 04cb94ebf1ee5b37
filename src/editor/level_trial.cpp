#include "editor/level_trial.h"

#include <algorithm>

#include "game/frame_loop.h"
#include "game/pause.h"
#include "playfield/level_files.h"
#include "state/game_lifetimes.h"

namespace {

struct TrialOver {};

[[noreturn]] void endTrial() {
    throw TrialOver{};
}

} // namespace

void tryLevel(const EditedLevel& level, const std::string& fileName) {
    int cells[gridCells];
    std::copy(level.cells.begin(), level.cells.end(), cells);
    resetGameState();
    setList.append(level.name);
    useLevelInMemory(cells);
    handleGameOverWith(endTrial);
    hidePointer();
    setWindowTitle("Brickfall \xE2\x80\x94 trying " + fileName +
                   " (Escape goes back to the editor)");
    // Presses made in the editor are the editor's: the pause controls and
    // the focus, which the editor never reads, must not pause the trial
    // the moment it starts.
    pauseHit();
    focusLost();
    mouseButtonHit(leftMouseButton);
    lastMillis = clockMillis();
    loadLevel(0);
    resetPause();
    try {
        while (runFrameUnlessEscape()) {
        }
    } catch (const TrialOver&) {
    }
    handleGameOverWith(nullptr);
    useLevelInMemory(nullptr);
    resetGameState();
    showPointer();
}
