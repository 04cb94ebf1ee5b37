#include "platform/settings_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lib/printable_text.h"
#include "platform/file_bytes.h"
#include "platform/files.h"

namespace {

// The file's bytes, at most maxSettingsBytes; false with `why`, left empty
// when nothing is there (the first run: nothing to say), or a file stands
// where a folder of its path should: then there is nothing to read, and the
// one line to say is that settings cannot be saved.
bool readSmallFile(const std::string& path, std::string& text, std::string& why) {
    std::vector<std::uint8_t> bytes;
    switch (readWholeFile(path, maxSettingsBytes, bytes, why)) {
    case FileFault::none:
        text.assign(bytes.begin(), bytes.end());
        return true;
    case FileFault::missing:
        why.clear();
        return false;
    case FileFault::tooLarge:
        why = "larger than the " + std::to_string(maxSettingsBytes / 1024) +
              " KiB a settings file may be";
        return false;
    case FileFault::unreadable:
        return false;
    }
    return false;
}

// A set's name is "shipped" or the absolute path of its folder: any other
// name is none the game plays. A set whose set list is not there, and
// certainly not (a folder that cannot be looked in is not gone), is one the
// player deleted or moved; its progress can never be used again.
bool setIsGone(const std::string& set) {
    if (set == "shipped")
        return false;
    return set.empty() || set[0] != '/' || nothingAt(set + "/setlist.txt");
}

std::string withoutTrailingSlashes(std::string folder) {
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The XDG rule: a variable that is unset, empty or relative is ignored.
std::string xdgFolder(const char* variable, const char* underHome, const std::string& rest) {
    if (const char* folder = std::getenv(variable); folder && folder[0] == '/')
        return withoutTrailingSlashes(folder) + rest;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return withoutTrailingSlashes(home) + underHome + rest;
    return "";
}

} // namespace

std::string settingsFilePath() {
    return xdgFolder("XDG_CONFIG_HOME", "/.config", "/brickfall/settings.txt");
}

std::string playerLevelsFolder() {
    return xdgFolder("XDG_DATA_HOME", "/.local/share", "/brickfall/levels");
}

SettingsRead readSettingsFile(const std::string& path) {
    SettingsRead read;
    std::string bytes, why;
    SettingsTextFaults faults;
    if (readSmallFile(path, bytes, why))
        faults = readSettingsText(bytes, read.settings);
    else if (why.empty())
        return read; // nothing there: the first run
    // printableText: a control byte in the path must not break the one line.
    if (!why.empty() || faults.notText) {
        read.settings = Settings();
        read.leaveAlone = true;
        read.problem = printableText(path + ": " + (why.empty() ? faults.first : why) +
                                     "; the defaults are used and the file is left as it is");
    } else if (faults.badLines == 1) {
        read.problem = printableText(path + ": " + faults.first + "; that line is left out");
    } else if (faults.badLines > 1) {
        int more = faults.badLines - 1;
        read.problem =
            printableText(path + ": " + faults.first + "; it and " + std::to_string(more) +
                          (more == 1 ? " more bad line" : " more bad lines") + " are left out");
    }
    return read;
}

bool writeSettings(const std::string& path, const Settings& settings, std::string& problem) {
    problem.clear();
    if (path.empty()) {
        problem = "the settings are not saved: neither XDG_CONFIG_HOME nor HOME names an "
                  "absolute folder";
        return false;
    }
    std::string text = settingsText(settings, setIsGone);
    if (text.empty()) {
        problem = printableText(path + ": its comments and other lines leave no room within the " +
                                std::to_string(maxSettingsBytes / 1024) +
                                " KiB a settings file may be; the settings are not saved");
        return false;
    }
    // Normalised as openRegularFile does, so the file written is the one read.
    // Missing folders are made 0700: settings are the user's own.
    std::string why = replaceFileAtomically(normalisePath(path), text, 0700);
    if (why.empty())
        return true;
    problem = printableText(path + ": " + why + "; the settings are not saved");
    return false;
}

LockTaken lockSettingsFolder(const std::string& path, int waitMilliseconds, FolderLock& lock,
                             std::string& why) {
    std::string folder = folderOf(normalisePath(path));
    LockTaken taken = lockFolder(folder, waitMilliseconds, lock, why);
    if (taken != LockTaken::unavailable)
        return taken;
    // Made as writeSettings makes it; when it cannot be, the write says why.
    std::string failedAt;
    makeFolders(folder, 0700, failedAt);
    return lockFolder(folder, waitMilliseconds, lock, why);
}
