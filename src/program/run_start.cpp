/*
 * Turns the options, the player's settings and the set list into a start level and a presentation,
 * then starts the game. prepareRun goes first, since --continue makes it write options.startLevel,
 * which callers pass to startAtLevel when above 0. That sets the shared `level`, counted from 0,
 * before beginPlay, and runEndLine reads it at the end.
 */
#include "program/run_start.h"

#include <algorithm>

#include "game/player_settings.h"
#include "game/start_up.h"
#include "game/window_title.h"
#include "playfield/level_files.h"
#include "state/game_state.h"

void prepareRun(Options& options, const RunPlan& plan) {
    if (plan.readSettings)
        readPlayerSettings();
    // Known before a recording starts, which keeps it as the start level.
    if (options.continueGame)
        options.startLevel = continueLevel(plan.setName);
    Presentation presentation = chosenPresentation(options);
    choosePresentation(presentation);
    startKeepingSettings(presentation);
    if (!plan.replayName.empty())
        titleReplayOf(plan.replayName);
    else
        keepProgressIn(plan.setName);
}

std::string runEndLine(const std::string& setName, bool lastLifeLost) {
    // With `level` at 4 and 7 kept, the line says level 5 reached and 7 furthest.
    int furthest = std::max(level + 1, furthestLevelReached(setName));
    return "you reached level " + std::to_string(level + 1) + " of " +
           std::to_string(setList.count()) + "; the furthest kept for --continue is level " +
           std::to_string(furthest) +
           (lastLifeLost ? "; the game ended with the last life" : "; you left with Escape");
}

int continueLevel(const std::string& setName) {
    int furthest = std::max(1, furthestLevelReached(setName));
    // 9 reached in a set of 6 gives 6; an empty set still gives 1.
    return std::min(furthest, std::max(1, countSetListLevels()));
}

Presentation chosenPresentation(const Options& options) {
    Presentation presentation = savedPresentation();
    presentation.scaleFitsScreen = true;
    if (options.scale != 0) {
        presentation.scale = options.scale;
        presentation.scaleFitsScreen = false;
        presentation.fullScreen = false;
    }
    // Tested after the scale, which clears a kept full screen: given both options, the scale holds
    // and full screen returns.
    if (options.fullScreen)
        presentation.fullScreen = true;
    if (options.mute)
        presentation.muted = true;
    return presentation;
}

void startAtLevel(int startLevel) {
    readSetList();
    if (startLevel > setList.count())
        throw UsageError("--level " + std::to_string(startLevel) + ": the set list " +
                         setListFile().shown + " has " + std::to_string(setList.count()) +
                         " levels");
    // Callers pass 1 or more, which keeps `level` from going negative.
    level = startLevel - 1;
}

void beginPlay() {
    startGame();
    Presentation opened;
    if (presentationChanged(opened))
        startKeepingSettings(opened);
    titleTheWindow();
}
