// The game in a browser page: the desktop program's start-up and frames on
// the browser's device. The browser calls back once per refresh of the
// display; a frame runs when the 60 Hz clock says one is due, and returns, so
// the page stays alive. Escape, or the last life lost, ends the game but not
// the page: a click on the canvas starts a new one. A replay runs its frames
// as fast as the browser draws them and prints its end state, as
// `brickfall --replay FILE --headless` does.
#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <exception>
#include <string>

#include "devices/web/web_device.h"
#include "game/command_line.h"
#include "game/start_up.h"
#include "game/window_title.h"
#include "lib/module_state.h"
#include "lib/printable_text.h"
#include "platform/files.h"
#include "platform/settings_file.h"
#include "playfield/level_files.h"
#include "program/run_frame.h"
#include "program/run_start.h"
#include "state/game_digest.h"
#include "state/game_lifetimes.h"
#include "state/game_state.h"

namespace {

enum class Run { playing, over, failed };
// A game in the page: playAgain sets them again for the next.
#define WEB_MAIN_STATE(X)                                                                          \
    X(Run, run, run, Run::playing)                                                                 \
    X(bool, replaying, run, false)
BRICKFALL_MODULE_STATE(WEB_MAIN_STATE)
// A replay's frames go by in slices this long, so the page still draws and
// answers while one plays.
constexpr double replaySliceMillis = 12;

// clang-format off
EM_JS(void, tellPage, (const char* what, const char* line), {
    if (Module.onGameEvent) Module.onGameEvent(UTF8ToString(what), UTF8ToString(line));
});
// The page offers "Continue at level N" from the furthest level in its
// storage, which it must hold to the set's end as --continue is held.
EM_JS(void, tellPageLevels, (int count), {
    if (Module.onSetLevels) Module.onSetLevels(count);
});
// clang-format on

// The page has no command line: its address asks for a level as ?level=N
// (page.js), so one past the set's end is refused in those words.
std::string levelRefusal(int asked, int levels) {
    return "?level=" + std::to_string(asked) + ": the game has " + std::to_string(levels) +
           " levels; ?level= takes 1 to " + std::to_string(levels);
}

void fail(const std::string& line) {
    run = Run::failed;
    std::fprintf(stderr, "%s\n", programSays(line).c_str());
    tellPage("failed", programSays(line).c_str());
    emscripten_cancel_main_loop();
}

void gameOver() {
    if (replaying) {
        std::string problem = finishRecordOrReplay(true);
        if (!problem.empty())
            return fail(problem);
        std::string summary = gameSummary(framesPresented());
        std::printf("%s\n", summary.c_str());
        std::fflush(stdout);
        tellPage("replayed", summary.c_str());
        run = Run::failed; // nothing more to play
        emscripten_cancel_main_loop();
        return;
    }
    run = Run::over;
    canvasClicks(); // the click that lost the last ball is not the one to play again
    tellPage("over", "");
}

void playAgain() {
    resetGameState();
    level = 0;
    startPlaying();
    titleTheWindow();
    run = Run::playing;
    tellPage("playing", "");
}

// One frame of the game; false once it has ended.
bool playFrame() {
    try {
        if (!runProgramFrame(!replaying)) {
            gameOver();
            return false;
        }
        if (!replaying)
            keepSettingsInBrowser(settingsFilePath());
        return true;
    } catch (const GameStopped&) {
        gameOver();
    } catch (const std::exception& error) {
        fail(error.what());
    }
    return false;
}

void animationFrame() {
    pollWebGamepads();
    if (run == Run::over) {
        keepSoundFlowing(); // the last sounds play out
        if (canvasClicks() > 0)
            playAgain();
        return;
    }
    if (!webFrameDue())
        return;
    if (!replaying) {
        playFrame();
        return;
    }
    double sliceEnd = emscripten_get_now() + replaySliceMillis;
    while (playFrame() && emscripten_get_now() < sliceEnd) {
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string problem;
    if (!parseCommandLine(argc, argv, options, problem)) {
        fail("brickfall: " + problem);
        return 2;
    }
    try {
        useDevice(webDevice());
        // First here: the browser's device sets up the files (the folder, a
        // usual umask) that the settings are restored into.
        startPlatform();
        int levels = countSetListLevels();
        tellPageLevels(levels);
        if (!options.replayPath.empty()) {
            replayFrom(options.replayPath);
            replaying = true;
            stopPacing();
        } else {
            restoreSettingsFromBrowser(settingsFilePath());
        }
        std::string replayName = fileNameOf(options.replayPath);
        prepareRun(
            options,
            RunPlan{.setName = "shipped", .replayName = replayName, .readSettings = !replaying});
        if (options.startLevel > levels) {
            fail(levelRefusal(options.startLevel, levels));
            return 2;
        }
        if (options.startLevel > 0)
            startAtLevel(options.startLevel);
        beginPlay();
        tellPage("playing", "");
    } catch (const std::exception& error) {
        fail(error.what());
        return 1;
    }
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}
