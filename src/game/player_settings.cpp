#include "game/player_settings.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "lib/module_state.h"
#include "lib/printable_text.h"
#include "platform/settings_file.h"
#include "state/game_state.h"

namespace {

// What the player changed in this run, and only that: each write merges it
// into the file as it is then, so a second copy of the game running at the
// same time keeps what it wrote (its own furthest level, say).
struct RunChanges {
    std::optional<int> scale;
    std::optional<bool> fullScreen;
    std::optional<bool> muted;
    std::vector<SetProgress> furthestLevel;
};

// clang-format off
#define PLAYER_SETTINGS_STATE(X)                                                                   \
    X(Settings, settings, run, {}) /* as read as the run began, with what the player changed */    \
    X(std::string, settingsPath, run, {})                                                          \
    X(std::string, progressSet, run, {}) /* "" when this run keeps no progress */                  \
    X(Presentation, shown, run, {}) /* as the run began, then as the player changed it */          \
    X(bool, writeFailureSaid, run, false)                                                          \
    X(bool, fileLeftAlone, run, false) /* the file was no settings file: it is not replaced */     \
    X(RunChanges, changes, run, {})                                                                \
    X(bool, writeWaiting, run, false) /* changes not yet in the file: another copy held it */
// clang-format on
BRICKFALL_MODULE_STATE(PLAYER_SETTINGS_STATE)

void sayOnce(const std::string& line) {
    if (writeFailureSaid)
        return;
    writeFailureSaid = true;
    std::fprintf(stderr, "brickfall: %s\n", printableText(line).c_str());
}

// Two copies of the game may run at once on one settings file. Each reads
// the file, merges this run's changes into it and writes it under the
// settings folder's lock, so that neither writes over a change the other
// made between its read and its rename. A frame never waits on the lock:
// while another copy holds it the changes wait, and each later frame tries
// again with one look (waitMilliseconds 0); the run's end waits a bounded
// time (finishKeepingSettings). Returns false while the changes still wait.
bool writeSettingsFile(int waitMilliseconds) {
    writeWaiting = false;
    if (fileLeftAlone)
        return true; // said as it was read
    if (settingsPath.empty()) {
        sayOnce("settings cannot be saved: no folder for them (neither XDG_CONFIG_HOME nor "
                "HOME is set)");
        return true;
    }
    FolderLock lock;
    std::string why;
    // Unavailable: no lock file can be made there, and the write that follows
    // fails and says why (or, on a file system without locks, goes ahead).
    if (lockSettingsFolder(settingsPath, waitMilliseconds, lock, why) == LockTaken::busy) {
        writeWaiting = true;
        return false;
    }
    SettingsRead now = readSettingsFile(settingsPath);
    if (now.leaveAlone) {
        sayOnce("settings are not saved: " + now.problem);
        return true;
    }
    Settings merged = now.settings;
    if (changes.scale)
        merged.scale = *changes.scale;
    if (changes.fullScreen)
        merged.fullScreen = *changes.fullScreen;
    if (changes.muted)
        merged.muted = *changes.muted;
    // A level another copy took further since is left where it stands.
    for (const SetProgress& reached : changes.furthestLevel)
        if (reached.level > furthestLevelIn(merged.furthestLevel, reached.set))
            raiseFurthestLevel(merged.furthestLevel, reached.set, reached.level);
    std::string problem;
    if (!writeSettings(settingsPath, merged, problem))
        sayOnce("settings cannot be saved: " + problem);
    return true;
}

// Only what the player changed is kept: an option given on the command line
// for this run stays out of the file.
bool takePresentationChange() {
    Presentation now;
    if (!presentationChanged(now))
        return false;
    if (now.scale != shown.scale)
        settings.scale = *(changes.scale = now.scale);
    if (now.fullScreen != shown.fullScreen)
        settings.fullScreen = *(changes.fullScreen = now.fullScreen);
    if (now.muted != shown.muted)
        settings.muted = *(changes.muted = now.muted);
    shown = now;
    return true;
}

bool takeLevelReached() {
    if (progressSet.empty())
        return false;
    int reached = level + 1;
    // The first level is where every game starts.
    if (reached <= furthestLevelIn(settings.furthestLevel, progressSet) || reached <= 1)
        return false;
    raiseFurthestLevel(settings.furthestLevel, progressSet, reached);
    raiseFurthestLevel(changes.furthestLevel, progressSet, reached);
    return true;
}

} // namespace

void readPlayerSettings() {
    settingsPath = settingsFilePath();
    if (settingsPath.empty())
        return;
    SettingsRead read = readSettingsFile(settingsPath);
    settings = read.settings;
    fileLeftAlone = read.leaveAlone;
    if (!read.problem.empty())
        std::fprintf(stderr, "brickfall: %s\n", read.problem.c_str());
}

Presentation savedPresentation() {
    return Presentation{.scale = settings.scale,
                        .fullScreen = settings.fullScreen,
                        .muted = settings.muted,
                        .fitWhole = settings.fitWhole};
}

int furthestLevelReached(const std::string& setName) {
    return furthestLevelIn(settings.furthestLevel, setName);
}

void keepProgressIn(const std::string& setName) {
    progressSet = setName;
}

void startKeepingSettings(const Presentation& chosen) {
    shown = chosen;
}

void keepPlayerSettings() {
    bool changed = takePresentationChange();
    changed = takeLevelReached() || changed;
    if (changed || writeWaiting)
        writeSettingsFile(0);
}

void finishKeepingSettings(int waitMilliseconds) {
    // A change in the frame that ended the run (M then Escape at once) is kept too.
    bool changed = takePresentationChange();
    changed = takeLevelReached() || changed;
    if ((changed || writeWaiting) && !writeSettingsFile(waitMilliseconds))
        sayOnce("settings cannot be saved: " + settingsPath +
                ": another copy of brickfall held them to the end of this run; the changes of "
                "this run are not saved");
    writeWaiting = false;
}
