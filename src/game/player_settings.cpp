#include "game/player_settings.h"

#include <cstdio>

#include "lib/printable_text.h"
#include "platform/settings_file.h"
#include "state/game_state.h"

namespace {

Settings settings;
std::string settingsPath;
std::string progressSet; // "" when this run keeps no progress
Presentation shown;      // as the run began, then as the player changed it
bool writeFailureSaid = false;

void writeSettingsFile() {
    std::string problem;
    if (settingsPath.empty())
        problem = "no folder for them (neither XDG_CONFIG_HOME nor HOME is set)";
    else if (writeSettings(settingsPath, settings, problem))
        return;
    if (writeFailureSaid)
        return;
    writeFailureSaid = true;
    std::fprintf(stderr, "brickfall: settings cannot be saved: %s\n",
                 printableText(problem).c_str());
}

// Only what the player changed is kept: an option given on the command line
// for this run stays out of the file.
bool takePresentationChange() {
    Presentation now;
    if (!presentationChanged(now))
        return false;
    if (now.scale != shown.scale)
        settings.scale = now.scale;
    if (now.fullScreen != shown.fullScreen)
        settings.fullScreen = now.fullScreen;
    if (now.muted != shown.muted)
        settings.muted = now.muted;
    shown = now;
    return true;
}

bool takeLevelReached() {
    if (progressSet.empty())
        return false;
    int reached = level + 1;
    int& furthest = settings.furthestLevel[progressSet];
    if (reached <= furthest || reached <= 1) // the first level is where every game starts
        return false;
    furthest = reached;
    return true;
}

} // namespace

void resetPlayerSettings() {
    settings = Settings{};
    settingsPath.clear();
    progressSet.clear();
    shown = Presentation{};
    writeFailureSaid = false;
}

void readPlayerSettings() {
    settingsPath = settingsFilePath();
    std::string problem;
    if (!settingsPath.empty())
        settings = readSettings(settingsPath, problem);
    if (!problem.empty())
        std::fprintf(stderr, "brickfall: %s\n", printableText(problem).c_str());
}

Presentation savedPresentation() {
    return Presentation{settings.scale, settings.fullScreen, settings.muted};
}

int furthestLevelReached(const std::string& setName) {
    auto found = settings.furthestLevel.find(setName);
    return found == settings.furthestLevel.end() ? 0 : found->second;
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
    if (changed)
        writeSettingsFile();
}
