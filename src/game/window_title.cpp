#include "game/window_title.h"

#include "lib/module_state.h"
#include "state/game_state.h"

namespace {

// clang-format off
#define WINDOW_TITLE_STATE(X)                                                                      \
    X(std::string, replayName, run, {}) /* "" unless a replay plays */                             \
    X(int, titledLevel, run, -1)        /* the level the title shows; -1 before the first */       \
    X(bool, replayTitled, run, false)
// clang-format on
BRICKFALL_MODULE_STATE(WINDOW_TITLE_STATE)

} // namespace

void titleReplayOf(const std::string& fileName) {
    replayName = fileName;
    replayTitled = false;
}

void titleTheWindow() {
    if (!replayName.empty()) {
        if (!replayTitled)
            setWindowTitle("Brickfall \u2014 replay of " + replayName);
        replayTitled = true;
        return;
    }
    if (level == titledLevel)
        return;
    titledLevel = level;
    setWindowTitle("Brickfall \u2014 level " + std::to_string(level + 1) + " of " +
                   std::to_string(setList.count()));
}
