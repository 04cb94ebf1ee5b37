#include "lib/settings_text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

constexpr const char* headerLine =
    "# brickfall settings: written by the game when you change them in play";
constexpr int smallestScale = 1;
constexpr int largestScale = 4;

// ---- The text

// A tab aside, a control byte has no place in a line the player edits; a line
// feed, carriage return or NUL inside a value would split or cut it when read back.
bool isText(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

bool isKnownKey(std::string_view key) {
    return key == "scale" || key == "fullscreen" || key == "mute" || key == "furthest" ||
           key == "fit";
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
    } else if (key == "fit") {
        if (value != "sharp" && value != "whole")
            return "fit takes sharp or whole";
        settings.fitWhole = value == "whole";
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

} // namespace

SettingsTextFaults readSettingsText(std::string_view text, Settings& settings) {
    SettingsTextFaults faults;
    for (int number = 1; !text.empty(); ++number) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == text.npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1); // written on Windows or by its editors
        if (!isText(line)) {
            settings = Settings();
            return {"line " + std::to_string(number) + ": not text", 0, true};
        }
        std::string fault = readSettingLine(line, settings);
        if (fault.empty())
            continue;
        if (faults.first.empty())
            faults.first = "line " + std::to_string(number) + ": " + fault;
        ++faults.badLines;
    }
    return faults;
}

std::string settingsText(const Settings& settings) {
    std::string text = std::string(headerLine) + "\n";
    text += "scale " + std::to_string(std::clamp(settings.scale, smallestScale, largestScale));
    text += settings.fullScreen ? "\nfullscreen yes\n" : "\nfullscreen no\n";
    text += settings.fitWhole ? "fit whole\n" : "fit sharp\n";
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
