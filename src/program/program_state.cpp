#include "program/program_state.h"

#include "editor/editor.h"
#include "game/frame_loop.h"
#include "game/pause.h"
#include "game/player_settings.h"
#include "game/replay_pause.h"
#include "game/window_title.h"
#include "playfield/level_files.h"
#include "state/game_lifetimes.h"

void resetProgramState() {
    resetGameState();
    useShippedLevels();
    resetPause();
    resetReplayPause();
    handleGameOverWith(nullptr);
    resetWindowTitle();
    resetPlayerSettings();
    finishRecordOrReplay(false); // a recording or replay a test left open ends unused
    resetEditor();
}
