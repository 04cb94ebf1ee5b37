#include "program/program_state.h"

#include "lib/module_state.h"
#include "platform/platform.h"
#include "state/game_lifetimes.h"

void resetProgramState() {
    finishRecordOrReplay(
        false); // a recording or replay a test left open ends unused, its file closed
    resetGameState();
    resetModuleState(ModuleLifetime::run);
}
