/*
 * Each test plays in an install folder of its own: settings are written there, a run is started
 * with XDG_CONFIG_HOME pointing into it, and Escape ends the run before the file's last state is
 * read back.
 */
#include "settings_home.h"

#include <fstream>
#include <sstream>

#include "program_under_test.h"

namespace fs = std::filesystem;

void SettingsHome::TearDown() {
    fs::remove_all(install);
}

fs::path SettingsHome::settingsFile() const {
    return configHome / "brickfall" / "settings.txt";
}

void SettingsHome::writeSettings(const std::string& text) const {
    fs::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile()) << text;
}

std::string SettingsHome::settingsText() const {
    std::ifstream in(settingsFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SettingsHome::settingsHold(const std::string& line) const {
    // The newline put in front lets the file's first line match as well. Both ends are needed:
    // "scale 1" must not be found in "scale 10".
    return ("\n" + settingsText()).find("\n" + line + "\n") != std::string::npos;
}

SettingsHome::Run SettingsHome::startRun(const std::vector<std::string>& arguments,
                                         bool asAnotherUser) {
    hand.moveTo(300); // over the window, where the keys go with no focus set
    Launch launch{arguments, {{"XDG_CONFIG_HOME", configHome.string()}}, asAnotherUser};
    Run run{start(install / "brickfall", launch, install)};
    run.window = waitForGameWindow(hand.display, run.started.pid, 10000);
    return run;
}

Ending SettingsHome::quit(const Run& run) {
    hand.pressEscape();
    return waitForEnd(run.started, 5000);
}
