// The program: the options, the platform's start-up, the game's, then frames
// until Escape; a recording or replay is closed and checked as the run ends.
// --help, --version and --check-levels print and exit before anything starts.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "editor/editor.h"
#include "game/command_line.h"
#include "game/frame_loop.h"
#include "game/player_settings.h"
#include "game/replay_pause.h"
#include "lib/module_state.h"
#include "lib/printable_text.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/settings_file.h"
#include "playfield/level_check.h"
#include "playfield/level_files.h"
#include "program/run_frame.h"
#include "program/run_start.h"
#include "state/game_digest.h"
#include "state/game_state.h"

namespace {

// ---- the run's state, and what is said as it ends ---------------------------

// clang-format off
#define MAIN_STATE(X)                                                                              \
    X(bool, replaying, run, false)                                                                 \
    X(bool, runFailed, run, false)    /* an error was reported: no end mark, no summary */         \
    X(bool, lastLifeLost, run, false) /* else the player left with Escape */                       \
    X(std::string, playedSet, run, {}) /* the name the settings keep the set's progress under */
// clang-format on
BRICKFALL_MODULE_STATE(MAIN_STATE)

void noteLastLifeLost() {
    lastLifeLost = true;
}

// Runs however the game ends: Escape, the loss of the last life (which exits
// from inside the frame), or an error.
void endOfRun() {
    finishKeepingSettings();
    std::string problem = finishRecordOrReplay(!runFailed);
    if (runFailed)
        return;
    if (recordingFailed()) {
        std::fflush(stdout);
        std::_Exit(2); // said when the write failed: the game was not kept whole
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", programSays(problem).c_str());
        std::fflush(stderr);
        std::_Exit(2);
    }
    if (replaying)
        std::printf("%s\n", gameSummary(framesPresented()).c_str());
    else
        std::printf("brickfall: %s\n", runEndLine(playedSet, lastLifeLost).c_str());
    std::fflush(stdout);
}

// ---- the options, and the folders they name ---------------------------------

// Files named on the command line are the user's, relative to where the
// program was started, not to the program's own folder it moves into.
std::string fromStartFolder(const std::string& path) {
    return absolutePath(path);
}

// Called by main for the options that only print, or check and exit, before
// anything starts; returns the exit status.
int printOrCheck(const Options& options) {
    if (!options.levelsFolder.empty())
        useLevelFolder(fromStartFolder(options.levelsFolder), options.levelsFolder);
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
    std::string folder = canonicalPath(fromStartFolder(options.levelsFolder));
    return folder.empty() ? fromStartFolder(options.levelsFolder) : folder;
}

// --levels DIR with no set there: a new designer's likely slip is to play
// a folder before making levels in it, and the editor is what makes them.
void refuseAFolderWithNoSet(const std::string& folder) {
    std::string path = fromStartFolder(folder);
    std::string makeOne = " (brickfall --edit " + echoed(folder) + " makes a level set there)";
    if (!isFolder(path))
        throw std::runtime_error("--levels " + echoed(folder) + ": no such folder" + makeOne);
    if (!fileExists(path + "/setlist.txt"))
        throw std::runtime_error("--levels " + echoed(folder) + ": no setlist.txt in it" + makeOne);
}

// ---- a replay's options -----------------------------------------------------

// A recording keeps the options that chose what was played; the command
// line may still say otherwise.
void takeRecordedOptions(const RecordedOptions& recorded, Options& options) {
    if (options.levelsFolder.empty())
        options.levelsFolder = recorded.levelsFolder;
    if (options.startLevel == 0)
        options.startLevel = recorded.startLevel;
}

std::string levelsOption(const std::string& folder) {
    return folder.empty() ? "the shipped levels" : "--levels " + echoed(folder);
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

// ---- the level editor -------------------------------------------------------

// The shipped levels, where enterProgramFolder finds them.
bool isShippedLevelFolder(const std::string& folder) {
    std::string holder = shippedFolder();
    if (holder.empty())
        return false;
    std::string given = canonicalPath(folder);
    return !given.empty() && canonicalPath(holder + "resources") == given;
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
    int status = runEditor(folder, shown);
    finishKeepingSettings();
    return status;
}

// ---- the run, step by step --------------------------------------------------

// Called first by main: the options, or false after the usage problem is said.
bool parseOptions(int argc, char** argv, Options& options) {
    std::string problem;
    if (parseCommandLine(argc, argv, options, problem))
        return true;
    std::fprintf(stderr, "brickfall: %s\n", printableText(problem).c_str());
    return false;
}

// Called by main before anything moves into the program's folder: the
// recording and replay named from where the program was started. Returns the
// replay's file name as given (the window's title), else "".
std::string nameFilesFromStartFolder(Options& options) {
    if (!options.recordPath.empty())
        options.recordPath = fromStartFolder(options.recordPath);
    std::string replayName = fileNameOf(options.replayPath);
    if (!options.replayPath.empty())
        options.replayPath = fromStartFolder(options.replayPath);
    return replayName;
}

// Called by runProgram for --replay FILE: the recording opened and its
// options taken where the command line gives none; sets `replaying`.
RecordedOptions startReplayIfAsked(Options& options) {
    if (options.replayPath.empty())
        return RecordedOptions{};
    RecordedOptions recorded = replayFrom(options.replayPath);
    takeRecordedOptions(recorded, options);
    replaying = true;
    return recorded;
}

// Called by runProgram for --levels DIR: the folder's set played, and said
// first where a set of the user's own goes wrong (it plays as it is).
void chooseLevelSet(const Options& options) {
    if (options.levelsFolder.empty())
        return;
    refuseAFolderWithNoSet(options.levelsFolder);
    useLevelFolder(fromStartFolder(options.levelsFolder), options.levelsFolder);
    std::string setProblem = replaying || options.headless ? "" : firstLevelSetProblem();
    if (!setProblem.empty())
        std::fprintf(
            stderr, "brickfall: %s (brickfall --check-levels --levels %s lists every problem)\n",
            printableText(setProblem).c_str(), printableText(options.levelsFolder).c_str());
}

// Called by runProgram: the null device for --headless, else the desktop's.
void chooseDevice(const Options& options) {
    useDevice(options.headless ? nullDevice() : desktopDevice());
    if (options.mute)
        muteSound();
}

// Called by startRun for --record FILE (or --record-over), once the run's
// start level is known (--continue chose it): the game is written there as
// it is played, and what it will replace is said once the file is had.
void startRecordingIfAsked(const Options& options) {
    if (options.recordPath.empty())
        return;
    RecordingReplaces replaced =
        recordTo(options.recordPath, BRICKFALL_VERSION,
                 RecordedOptions{options.levelsFolder, options.startLevel}, options.recordOver);
    std::string option =
        (options.recordOver ? "--record-over " : "--record ") + echoed(options.recordPath);
    if (replaced == RecordingReplaces::aRecording)
        std::fprintf(stderr, "%s\n",
                     programSays(option + ": a recording is there; this game's takes its place "
                                          "once written whole")
                         .c_str());
    else if (replaced == RecordingReplaces::anotherFile)
        std::fprintf(stderr, "%s\n",
                     programSays(option + ": a file that is no recording is there; this game's "
                                          "recording takes its place once written whole")
                         .c_str());
}

// Called by runProgram once the device is chosen: the settings, the
// recording, the start level, the platform and the game's start-up, to the
// first frame. Sets `playedSet`; from here on endOfRun runs at the exit.
void startRun(Options& options, const std::string& replayName) {
    // The shipped set list lies in the program's folder: --continue and
    // --level read it before the display is looked for.
    if (options.levelsFolder.empty() && (options.continueGame || options.startLevel > 0))
        enterProgramFolder();
    playedSet = setName(options);
    prepareRun(options, RunPlan{.setName = playedSet,
                                .replayName = replaying ? replayName : "",
                                .readSettings = !options.headless});
    startRecordingIfAsked(options);
    std::atexit(endOfRun);
    // Before the display is looked for: a level past the set list's end
    // is a mistake in the command, whatever the screen.
    if (options.startLevel > 0)
        startAtLevel(options.startLevel);
    startPlatform();
    beginPlay();
    handleGameOverWith(noteLastLifeLost);
}

// Called by runProgram after startRun: frames until Escape, the watcher's
// in a replay held in the window. The last life lost exits from a frame.
void runFrames() {
    for (;;) {
        bool goesOn = replayHeldByWatcher() ? runWatcherHeldFrame() : runProgramFrame(true);
        if (!goesOn)
            return;
    }
}

// Called by main for everything but the options that only print: the level
// editor, or a game to its end. Returns the exit status; an error is said in
// one line and sets `runFailed`.
int runProgram(Options& options, const std::string& replayName) {
    RecordedOptions recorded;
    try {
        if (options.edit)
            return editLevels(options);
        recorded = startReplayIfAsked(options);
        chooseLevelSet(options);
        chooseDevice(options);
        startRun(options, replayName);
        runFrames();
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
        std::fprintf(stderr, "%s\n", programSays(line).c_str());
        return 2;
    } catch (const std::exception& error) {
        runFailed = true;
        std::fprintf(stderr, "%s\n", programSays(error.what()).c_str());
        return 255;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    makeOverLimitWritesFail();
    Options options;
    if (!parseOptions(argc, argv, options))
        return 2;
    if (options.help || options.version || options.checkLevels)
        return printOrCheck(options);
    std::string replayName = nameFilesFromStartFolder(options);
    return runProgram(options, replayName);
}
