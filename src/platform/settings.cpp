#include "settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "file_bytes.h"
#include "file_replace.h"
#include "printable_text.h"

namespace {

constexpr const char* headerLine =
    "# brickfall settings: written by the game when you change them in play";
constexpr int smallestScale = 1;
constexpr int largestScale = 4;

// The reason of the call that just failed, read before anything else can change errno.
std::string failed(const char* what) {
    int code = errno;
    return std::string(what) + ": " + std::strerror(code);
}

// ---- The text

// A tab aside, a control byte has no place in a line the player edits; a line
// feed, carriage return or NUL inside a value would split or cut it when read back.
bool isText(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

bool isKnownKey(std::string_view key) {
    return key == "scale" || key == "fullscreen" || key == "mute" || key == "furthest";
}

bool readWholeNumber(std::string_view text, int& number) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end;
}

// One line, carriage return and all control bytes already ruled out, into
// `settings`; "" when it is good, else what is wrong with it.
std::string readSettingLine(std::string_view line, Settings& settings) {
    if (line.empty() || line[0] == '#')
        return "";
    std::size_t space = line.find(' ');
    std::string_view key = line.substr(0, space);
    std::string_view value = space == line.npos ? std::string_view() : line.substr(space + 1);
    if (key == "scale") {
        int scale = 0;
        if (!readWholeNumber(value, scale) || scale < smallestScale || scale > largestScale)
            return "scale takes a whole number from 1 to 4";
        settings.scale = scale;
    } else if (key == "fullscreen" || key == "mute") {
        if (value != "yes" && value != "no")
            return std::string(key) + " takes yes or no";
        (key == "mute" ? settings.muted : settings.fullScreen) = value == "yes";
    } else if (key == "furthest") {
        std::size_t gap = value.find(' ');
        int level = 0;
        if (gap == value.npos || gap + 1 == value.size() ||
            !readWholeNumber(value.substr(0, gap), level) || level < 1)
            return "furthest takes a level from 1, a space and the set's name";
        settings.furthestLevel[std::string(value.substr(gap + 1))] = level;
    } else {
        settings.otherLines.emplace_back(line);
    }
    return "";
}

// The whole file into `settings`; "" when it is good, else the first fault and its line.
std::string readText(std::string_view text, Settings& settings) {
    for (int number = 1; !text.empty(); ++number) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == text.npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1); // written on Windows or by its editors
        std::string fault = isText(line) ? readSettingLine(line, settings) : "not text";
        if (!fault.empty())
            return "line " + std::to_string(number) + ": " + fault;
    }
    return "";
}

std::string settingsText(const Settings& settings) {
    std::string text = std::string(headerLine) + "\n";
    text += "scale " + std::to_string(std::clamp(settings.scale, smallestScale, largestScale));
    text += settings.fullScreen ? "\nfullscreen yes\n" : "\nfullscreen no\n";
    text += settings.muted ? "mute yes\n" : "mute no\n";
    // An empty name is left out too: an editor that trims line ends would
    // leave "furthest 3", which reads as corrupt.
    for (const auto& [set, level] : settings.furthestLevel)
        if (level >= 1 && !set.empty() && isText(set))
            text += "furthest " + std::to_string(level) + " " + set + "\n";
    for (const std::string& line : settings.otherLines)
        if (isText(line) && !isKnownKey(std::string_view(line).substr(0, line.find(' '))))
            text += line + "\n";
    return text;
}

// ---- The file

// The file's bytes, at most maxSettingsBytes; false with `why`, left empty
// when the file is missing (the first run: nothing to say), its folder too,
// or a file stands where a folder of its path should: then there is nothing
// to read, and the one line to say is that settings cannot be saved.
bool readSmallFile(const std::string& path, std::string& bytes, std::string& why) {
    long size = 0;
    int descriptor = openRegularFile(path, false, size, why);
    if (descriptor < 0) {
        if (why == std::strerror(ENOENT) || why == std::strerror(ENOTDIR))
            why.clear();
        return false;
    }
    if (size > maxSettingsBytes) {
        close(descriptor);
        why = "larger than the " + std::to_string(maxSettingsBytes / 1024) +
              " KiB a settings file may be";
        return false;
    }
    // A file that grows while it is read is cut at the size it had when opened.
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t now = read(descriptor, bytes.data() + got, bytes.size() - got);
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0) {
            why = failed("cannot read it");
            close(descriptor);
            return false;
        }
        if (now == 0)
            break;
        got += static_cast<std::size_t>(now);
    }
    bytes.resize(got);
    close(descriptor);
    return true;
}

} // namespace

namespace {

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

Settings readSettings(const std::string& path, std::string& problem) {
    problem.clear();
    std::string bytes, why;
    Settings settings;
    if (readSmallFile(path, bytes, why))
        why = readText(bytes, settings);
    if (why.empty())
        return settings;
    // printableText: a control byte in the path must not break the one line.
    problem = printableText(path + ": " + why + "; the defaults are used");
    return Settings();
}

bool writeSettings(const std::string& path, const Settings& settings, std::string& problem) {
    problem.clear();
    if (path.empty()) {
        problem = "the settings are not saved: neither XDG_CONFIG_HOME nor HOME names an "
                  "absolute folder";
        return false;
    }
    // Normalised as openRegularFile does, so the file written is the one read.
    // Missing folders are made 0700: settings are the user's own.
    std::string why = replaceFileAtomically(normalisePath(path), settingsText(settings), 0700);
    if (why.empty())
        return true;
    problem = printableText(path + ": " + why + "; the settings are not saved");
    return false;
}
