// The program: the options, the platform's start-up, the game's, then frames
// until Escape; a recording or replay is closed and checked as the run ends.
// --help, --version and --check-levels print and exit before anything starts.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "editor/editor.h"
#include "game/command_line.h"
#include "game/frame_loop.h"
#include "game/player_settings.h"
#include "game/start_up.h"
#include "game/window_title.h"
#include "lib/printable_text.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/settings_file.h"
#include "playfield/level_check.h"
#include "playfield/level_files.h"
#include "state/game_digest.h"
#include "state/game_state.h"

namespace {

// A valid option that the game's files make impossible (a level past the end
// of the set list): a usage error, exit 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool replaying = false;
bool runFailed = false; // an error was reported: no end mark, no summary

// Runs however the game ends: Escape, the loss of the last life (which exits
// from inside the frame), or an error.
void endOfRun() {
    std::string problem = finishRecordOrReplay(!runFailed);
    if (runFailed)
        return;
    if (recordingFailed()) {
        std::fflush(stdout);
        _exit(2); // said when the write failed: the game was not kept whole
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", printableText(problem).c_str());
        std::fflush(stderr);
        _exit(2);
    }
    if (replaying) {
        std::printf("%s\n", gameSummary(framesPresented()).c_str());
        std::fflush(stdout);
    }
}

// Files named on the command line are the user's, relative to where the
// program was started, not to the program's own folder it moves into.
std::string fromStartFolder(const std::string& path) {
    return std::filesystem::absolute(path).string();
}

// The options that only print, or check and exit, run before anything starts.
int printOrCheck(const Options& options) {
    if (options.help) {
        std::printf("%s", usageText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("brickfall %s\n", BRICKFALL_VERSION);
        return 0;
    }
    if (options.levelsFolder.empty())
        enterProgramFolder(); // the shipped set
    return checkLevelSet();
}

// The name the settings keep a level set's progress under.
std::string setName(const Options& options) {
    if (options.levelsFolder.empty())
        return "shipped";
    std::error_code error;
    auto folder = std::filesystem::weakly_canonical(fromStartFolder(options.levelsFolder), error);
    return error ? fromStartFolder(options.levelsFolder) : folder.string();
}

// The window and sound the player left the last run with, unless the
// command line says otherwise for this run.
Presentation chosenPresentation(const Options& options) {
    Presentation presentation = savedPresentation();
    presentation.scaleFitsScreen = true;
    if (options.scale != 0) {
        presentation.scale = options.scale;
        presentation.scaleFitsScreen = false;
        presentation.fullScreen = false;
    }
    if (options.fullScreen)
        presentation.fullScreen = true;
    if (options.mute)
        presentation.muted = true;
    return presentation;
}

// --continue: the furthest level reached in the set, or its last level if
// it has grown shorter since. Known before a recording starts, which keeps
// it as the start level; the set list is read again once it has.
int continueLevel(const Options& options) {
    int furthest = std::max(1, furthestLevelReached(setName(options)));
    if (options.levelsFolder.empty())
        enterProgramFolder();
    readSetList();
    int last = setList.count();
    setList.clear();
    return std::min(furthest, std::max(1, last));
}

// --level N names the Nth entry of the set list: read it now, before any
// window, so a number past its end is a usage error.
void startAtLevel(int startLevel) {
    readSetList();
    if (startLevel > setList.count())
        throw UsageError("--level " + std::to_string(startLevel) + ": the set list " +
                         setListFile().shown + " has " + std::to_string(setList.count()) +
                         " levels");
    level = startLevel - 1;
}

// A recording keeps the options that chose what was played; the command
// line may still say otherwise.
void takeRecordedOptions(const RecordedOptions& recorded, Options& options) {
    if (options.levelsFolder.empty())
        options.levelsFolder = recorded.levelsFolder;
    if (options.startLevel == 0)
        options.startLevel = recorded.startLevel;
}

std::string levelsOption(const std::string& folder) {
    return folder.empty() ? "the shipped levels" : "--levels " + folder;
}

std::string levelOption(int startLevel) {
    return startLevel == 0 ? "no --level" : "--level " + std::to_string(startLevel);
}

// When a replay does not match: the options that differ from the recording's.
std::string optionsThatDiffer(const RecordedOptions& recorded, const Options& used) {
    std::string was, is;
    auto note = [](std::string& list, const std::string& option) {
        list += (list.empty() ? "" : " and ") + option;
    };
    if (recorded.levelsFolder != used.levelsFolder) {
        note(was, levelsOption(recorded.levelsFolder));
        note(is, levelsOption(used.levelsFolder));
    }
    if (recorded.startLevel != used.startLevel) {
        note(was, levelOption(recorded.startLevel));
        note(is, levelOption(used.startLevel));
    }
    if (was.empty())
        return "";
    return "; it was recorded with " + was + " and is replayed with " + is;
}

// The shipped levels, where enterProgramFolder finds them.
bool isShippedLevelFolder(const std::string& folder) {
    std::string holder = shippedFolder();
    if (holder.empty())
        return false;
    std::error_code error;
    auto shipped = std::filesystem::weakly_canonical(holder + "resources", error);
    auto given = std::filesystem::weakly_canonical(folder, error);
    return !error && shipped == given;
}

// --edit [DIR]: the level editor in the game's window, on DIR's set or the
// player's own. The window and sound are as the player keeps them.
int editLevels(Options& options) {
    std::string folder, shown;
    if (options.levelsFolder.empty()) {
        folder = shown = playerLevelsFolder();
        if (folder.empty())
            throw UsageError("--edit: neither XDG_DATA_HOME nor HOME names an absolute folder "
                             "for your levels; name one");
    } else {
        folder = fromStartFolder(options.levelsFolder);
        shown = options.levelsFolder;
    }
    // The install is the game's, not the designer's: its levels are copied
    // to be changed, and an update would undo the changes anyway.
    if (isShippedLevelFolder(folder))
        throw UsageError("--edit " + shown +
                         ": these are the shipped levels, which the editor leaves alone; copy "
                         "the folder and edit the copy");
    useDevice(desktopDevice());
    readPlayerSettings();
    if (options.mute)
        muteSound();
    Presentation presentation = chosenPresentation(options);
    choosePresentation(presentation);
    startKeepingSettings(presentation);
    startPlatform();
    return runEditor(folder, shown);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string problem;
    if (!parseCommandLine(argc, argv, options, problem)) {
        std::fprintf(stderr, "brickfall: %s\n", printableText(problem).c_str());
        return 2;
    }
    if (options.help || options.version || options.checkLevels) {
        if (!options.levelsFolder.empty())
            useLevelFolder(fromStartFolder(options.levelsFolder), options.levelsFolder);
        return printOrCheck(options);
    }
    RecordedOptions recorded;
    try {
        if (options.edit)
            return editLevels(options);
        if (!options.replayPath.empty()) {
            recorded = replayFrom(fromStartFolder(options.replayPath));
            takeRecordedOptions(recorded, options);
            replaying = true;
        }
        if (!options.levelsFolder.empty())
            useLevelFolder(fromStartFolder(options.levelsFolder), options.levelsFolder);
        // Plays as it is, but says first where a set of the user's own goes wrong.
        std::string setProblem = replaying || options.headless || options.levelsFolder.empty()
                                     ? ""
                                     : firstLevelSetProblem();
        if (!setProblem.empty())
            std::fprintf(
                stderr,
                "brickfall: %s (brickfall --check-levels --levels %s lists every problem)\n",
                printableText(setProblem).c_str(), printableText(options.levelsFolder).c_str());
        useDevice(options.headless ? nullDevice() : desktopDevice());
        if (!options.headless)
            readPlayerSettings(); // a headless replay shows and plays nothing
        if (options.continueGame)
            options.startLevel = continueLevel(options);
        if (options.mute)
            muteSound();
        Presentation presentation = chosenPresentation(options);
        choosePresentation(presentation);
        startKeepingSettings(presentation);
        if (replaying)
            titleReplayOf(std::filesystem::path(options.replayPath).filename().string());
        else
            keepProgressIn(setName(options));
        if (!options.recordPath.empty())
            recordTo(fromStartFolder(options.recordPath), BRICKFALL_VERSION,
                     RecordedOptions{options.levelsFolder, options.startLevel});
        std::atexit(endOfRun);
        if (options.startLevel > 0) {
            // Before the display is looked for: a level past the set list's
            // end is a mistake in the command, whatever the screen.
            if (options.levelsFolder.empty())
                enterProgramFolder();
            startAtLevel(options.startLevel);
        }
        startPlatform();
        startGame();
        Presentation opened;
        if (presentationChanged(opened)) // a kept scale came down to fit this screen
            startKeepingSettings(opened);
        titleTheWindow();
        while (runFrameUnlessEscape()) {
            titleTheWindow();
            keepPlayerSettings();
        }
    } catch (const UsageError& error) {
        runFailed = true;
        std::fprintf(stderr, "brickfall: %s (see brickfall --help)\n",
                     printableText(error.what()).c_str());
        return 2;
    } catch (const TapeError& error) {
        runFailed = true;
        std::string line = error.what();
        if (error.gameDiffers)
            line += optionsThatDiffer(recorded, options);
        std::fprintf(stderr, "%s\n", printableText(line).c_str());
        return 2;
    } catch (const std::exception& error) {
        runFailed = true;
        std::fprintf(stderr, "%s\n", printableText(error.what()).c_str());
        return 255;
    }
    return 0;
}
