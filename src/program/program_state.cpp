#include "program_state.h"

#include "editor.h"
#include "frame_loop.h"
#include "game_lifetimes.h"
#include "level_files.h"
#include "pause.h"
#include "player_settings.h"
#include "window_title.h"

void resetProgramState() {
    resetGameState();
    useShippedLevels();
    resetPause();
    handleGameOverWith(nullptr);
    resetWindowTitle();
    resetPlayerSettings();
    finishRecordOrReplay(false); // a recording or replay a test left open ends unused
    resetEditor();
}
