/*
 * Steps the run by one frame; Escape returns early, skipping the title and settings.
 */
#include "program/run_frame.h"

#include "game/frame_loop.h"
#include "game/player_settings.h"
#include "game/window_title.h"

bool runProgramFrame(bool keepSettings) {
    if (!runFrameUnlessEscape())
        return false;
    titleTheWindow();
    if (keepSettings)
        keepPlayerSettings();
    return true;
}
