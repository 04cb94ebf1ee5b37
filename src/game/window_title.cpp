#include "game/window_title.h"

#include "state/game_state.h"

namespace {

std::string replayName; // "" unless a replay plays
int titledLevel = -1;   // the level the title shows; -1 before the first
bool replayTitled = false;

} // namespace

void resetWindowTitle() {
    replayName.clear();
    titledLevel = -1;
    replayTitled = false;
}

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
