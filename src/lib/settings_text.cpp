#include "lib/settings_text.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

constexpr std::string_view headerLine =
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

// A comment or a blank line: the player's, never a setting.
bool isNote(std::string_view line) {
    return line.empty() || line[0] == '#';
}

bool readWholeNumber(std::string_view text, int& number) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end;
}

// One setting line, carriage return and all control bytes already ruled out,
// into `settings`, and in `key` what a note above it is kept above; "" when
// it is good, else what is wrong with it.
std::string readSettingLine(std::string_view line, Settings& settings, std::string& key) {
    std::size_t space = line.find(' ');
    key = line.substr(0, space);
    std::string_view value = space == line.npos ? std::string_view() : line.substr(space + 1);
    if (key == "scale") {
        int scale = 0;
        if (!readWholeNumber(value, scale) || scale < smallestScale || scale > largestScale)
            return "scale takes a whole number from 1 to 4";
        settings.scale = scale;
    } else if (key == "fullscreen" || key == "mute") {
        if (value != "yes" && value != "no")
            return key + " takes yes or no";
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
        std::string set(value.substr(gap + 1));
        key += " " + set;
        settings.furthestLevel.push_back({std::move(set), level});
    } else {
        key = line;
        settings.otherLines.emplace_back(line);
    }
    return "";
}

// A set named twice keeps its last line, in that line's place, as the player
// who added a line at the end meant. In one pass from the end: a file may
// hold thousands of sets.
void keepLastOfEachSet(std::vector<SetProgress>& progress) {
    std::unordered_set<std::string_view>
        seen; // into `progress`, which stays as it is until the end
    std::vector<SetProgress> kept;
    for (auto entry = progress.rbegin(); entry != progress.rend(); ++entry)
        if (seen.insert(entry->set).second)
            kept.push_back(*entry);
    std::reverse(kept.begin(), kept.end());
    progress = std::move(kept);
}

// ---- Writing it back, within what the reader takes

std::string progressLine(const SetProgress& progress) {
    return "furthest " + std::to_string(progress.level) + " " + progress.set + "\n";
}

bool canWrite(const SetProgress& progress) {
    // An empty name is left out too: an editor that trims line ends would
    // leave "furthest 3", which reads as corrupt.
    return progress.level >= 1 && !progress.set.empty() && isText(progress.set);
}

bool canWriteOtherLine(std::string_view line) {
    return isText(line) && !isKnownKey(line.substr(0, line.find(' ')));
}

bool canWriteNote(std::string_view line) {
    return isNote(line) && isText(line) && line != headerLine;
}

// Leaves out `furthest` lines until `bytes` fits: first the oldest of the sets
// that are gone, then the oldest of the rest, the newest last of all. False
// when leaving out every one is not enough.
bool makeRoom(const std::vector<const SetProgress*>& progress, std::size_t bytes,
              const SetIsGone& setIsGone, std::vector<bool>& leftOut) {
    const auto limit = static_cast<std::size_t>(maxSettingsBytes);
    for (bool goneOnly : {true, false})
        for (std::size_t i = 0; i < progress.size() && bytes > limit; ++i) {
            if (leftOut[i] || (goneOnly && !(setIsGone && setIsGone(progress[i]->set))))
                continue;
            leftOut[i] = true;
            bytes -= progressLine(*progress[i]).size();
        }
    return bytes <= limit;
}

// The player's notes, each written above the line it stood above; what is
// left when every line is written (notes of the end, and of lines no longer
// there) goes at the end, in the file's order.
class NoteWriter {
  public:
    explicit NoteWriter(const std::vector<PlayerNote>& notes) : notes(notes) {
        for (std::size_t i = 0; i < notes.size(); ++i)
            if (canWriteNote(notes[i].line))
                waiting[notes[i].above].push_back(i);
    }
    void writeAbove(std::string_view key, std::string& text) {
        auto found = waiting.find(key);
        if (found == waiting.end())
            return;
        for (std::size_t i : found->second)
            text += notes[i].line + "\n";
        waiting.erase(found);
    }
    void writeTheRest(std::string& text) {
        std::vector<std::size_t> rest;
        for (const auto& [key, indices] : waiting)
            rest.insert(rest.end(), indices.begin(), indices.end());
        std::sort(rest.begin(), rest.end());
        for (std::size_t i : rest)
            text += notes[i].line + "\n";
    }

  private:
    const std::vector<PlayerNote>& notes;
    std::map<std::string, std::vector<std::size_t>, std::less<>> waiting;
};

} // namespace

int furthestLevelIn(const std::vector<SetProgress>& progress, std::string_view set) {
    for (const SetProgress& entry : progress)
        if (entry.set == set)
            return entry.level;
    return 0;
}

void raiseFurthestLevel(std::vector<SetProgress>& progress, const std::string& set, int level) {
    std::erase_if(progress, [&](const SetProgress& entry) { return entry.set == set; });
    progress.push_back({set, level});
}

SettingsTextFaults readSettingsText(std::string_view text, Settings& settings) {
    SettingsTextFaults faults;
    std::vector<std::string> notesAboveNext;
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
        if (isNote(line)) {
            if (line != headerLine) // written again at the top
                notesAboveNext.emplace_back(line);
            continue;
        }
        std::string key;
        std::string fault = readSettingLine(line, settings, key);
        if (fault.empty()) {
            for (std::string& note : notesAboveNext)
                settings.notes.push_back({std::move(note), key});
            notesAboveNext.clear();
            continue;
        }
        if (faults.first.empty())
            faults.first = "line " + std::to_string(number) + ": " + fault;
        ++faults.badLines;
    }
    for (std::string& note : notesAboveNext)
        settings.notes.push_back({std::move(note), ""});
    keepLastOfEachSet(settings.furthestLevel);
    return faults;
}

std::string settingsText(const Settings& settings, const SetIsGone& setIsGone) {
    const int scale = std::clamp(settings.scale, smallestScale, largestScale);
    const std::pair<std::string_view, std::string> choices[] = {
        {"scale", "scale " + std::to_string(scale) + "\n"},
        {"fullscreen", settings.fullScreen ? "fullscreen yes\n" : "fullscreen no\n"},
        {"fit", settings.fitWhole ? "fit whole\n" : "fit sharp\n"},
        {"mute", settings.muted ? "mute yes\n" : "mute no\n"},
    };
    std::size_t bytes = headerLine.size() + 1;
    for (const auto& [key, line] : choices)
        bytes += line.size();
    std::vector<const SetProgress*> progress;
    for (const SetProgress& entry : settings.furthestLevel)
        if (canWrite(entry)) {
            progress.push_back(&entry);
            bytes += progressLine(entry).size();
        }
    for (const std::string& line : settings.otherLines)
        if (canWriteOtherLine(line))
            bytes += line.size() + 1;
    for (const PlayerNote& note : settings.notes)
        if (canWriteNote(note.line))
            bytes += note.line.size() + 1;
    std::vector<bool> leftOut(progress.size(), false);
    if (!makeRoom(progress, bytes, setIsGone, leftOut))
        return "";

    NoteWriter notes(settings.notes);
    std::string text = std::string(headerLine) + "\n";
    text.reserve(bytes);
    for (const auto& [key, line] : choices) {
        notes.writeAbove(key, text);
        text += line;
    }
    for (std::size_t i = 0; i < progress.size(); ++i)
        if (!leftOut[i]) {
            notes.writeAbove("furthest " + progress[i]->set, text);
            text += progressLine(*progress[i]);
        }
    for (const std::string& line : settings.otherLines)
        if (canWriteOtherLine(line)) {
            notes.writeAbove(line, text);
            text += line + "\n";
        }
    notes.writeTheRest(text);
    return text;
}
