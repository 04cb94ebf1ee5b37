#include "editor/edited_set.h"

#include <algorithm>
#include <filesystem>

#include "lib/file_replace.h"
#include "platform/file_bytes.h"
#include "playfield/level_files.h"

EditedSet editedSet;

namespace {

// Level files and set lists are the user's to share: folders made for them
// get the usual mode, less the umask.
constexpr mode_t levelFolderMode = 0777;

std::string openPath(const EditedLevel& level) {
    return levelFile(level.name).open;
}

bool named(const std::string& name) {
    return std::any_of(editedSet.levels.begin(), editedSet.levels.end(),
                       [&](const EditedLevel& level) { return level.name == name; });
}

// The game's own reading of a set list: a line per name, nothing trimmed or skipped.
std::vector<std::string> setListNames(const std::vector<std::uint8_t>& bytes) {
    Stream* stream = openByteStream(bytes.data(), bytes.size());
    std::vector<std::string> names = setListNamesIn(stream);
    closeFile(stream);
    return names;
}

EditedLevel levelNamed(const std::string& name) {
    EditedLevel level;
    level.name = name;
    // The editor writes only in the set's own folder, whatever a name says.
    if (name.find('/') != std::string::npos) {
        level.locked = "the name leads out of the set's folder, where the editor does not write";
        return level;
    }
    if (named(name)) {
        level.locked = "the set list names this level earlier too: edit it there";
        return level;
    }
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!readFileUnrecorded(openPath(level), bytes, why)) {
        level.locked = "cannot be read: " + why;
        return level;
    }
    if (!cellsForEditing(std::string(bytes.begin(), bytes.end()), level.cells, why)) {
        level.locked = why + "; --check-levels says more";
        return level;
    }
    level.savedCells = level.cells;
    level.onDisk = true;
    return level;
}

std::string setListText() {
    std::string text;
    for (const EditedLevel& level : editedSet.levels)
        text += level.name + "\n";
    return text;
}

std::string freeLevelName() {
    for (std::size_t number = editedSet.levels.size() + 1;; ++number) {
        std::string name = "level" + std::to_string(number);
        std::error_code error;
        if (!named(name) && !std::filesystem::exists(levelFile(name).open, error))
            return name;
    }
}

} // namespace

void openEditedSet(const std::string& folder, const std::string& shown,
                   std::vector<std::string>& notices) {
    // The game's own paths: the files the editor writes are those --levels reads.
    useLevelFolder(folder, shown);
    editedSet = EditedSet{};
    std::string listPath = setListFile().open;
    std::error_code error;
    if (!std::filesystem::exists(listPath, error)) {
        notices.push_back(setListFile().shown +
                          " does not exist: making a new set with one empty level");
        addLevelAfterCurrent();
        if (std::string problem = saveEditedSet(); !problem.empty())
            notices.push_back(problem);
        return;
    }
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!readFileUnrecorded(listPath, bytes, why))
        throw PlatformError(setListFile().shown + ": " + why);
    for (const std::string& name : setListNames(bytes)) {
        editedSet.levels.push_back(levelNamed(name));
        const EditedLevel& level = editedSet.levels.back();
        if (!level.locked.empty())
            notices.push_back(shownLevelPath(level) + ": " + level.locked + "; left as it is");
    }
    if (editedSet.levels.empty()) {
        notices.push_back(setListFile().shown + " names no level: adding an empty one");
        addLevelAfterCurrent();
    }
}

EditedLevel& currentLevel() {
    return editedSet.levels[static_cast<std::size_t>(editedSet.current)];
}

bool setUnsaved() {
    return editedSet.setListUnsaved ||
           std::any_of(editedSet.levels.begin(), editedSet.levels.end(),
                       [](const EditedLevel& level) { return level.unsaved(); });
}

std::string shownLevelPath(const EditedLevel& level) {
    return levelFile(level.name).shown;
}

void addLevelAfterCurrent() {
    EditedLevel level;
    level.name = freeLevelName();
    auto at = editedSet.levels.empty() ? editedSet.levels.end()
                                       : editedSet.levels.begin() + editedSet.current + 1;
    editedSet.current = static_cast<int>(at - editedSet.levels.begin());
    editedSet.levels.insert(at, std::move(level));
    editedSet.setListUnsaved = true;
}

std::string saveEditedSet() {
    std::string firstFailure;
    int failures = 0;
    auto note = [&](const std::string& shownPath, const std::string& why) {
        if (failures++ == 0)
            firstFailure = shownPath + ": " + why;
    };
    for (EditedLevel& level : editedSet.levels) {
        endStroke(level);
        if (!level.unsaved())
            continue;
        std::string why =
            replaceFileAtomically(openPath(level), levelFileText(level.cells), levelFolderMode);
        if (!why.empty()) {
            note(shownLevelPath(level), why);
            continue;
        }
        level.savedCells = level.cells;
        level.onDisk = true;
    }
    // Only once every level is on disk, so the set list never names a level
    // file that is not there.
    if (editedSet.setListUnsaved && failures == 0) {
        std::string why = replaceFileAtomically(setListFile().open, setListText(), levelFolderMode);
        if (why.empty())
            editedSet.setListUnsaved = false;
        else
            note(setListFile().shown, why);
    }
    if (failures == 0)
        return "";
    std::string more = failures > 1 ? " (and " + std::to_string(failures - 1) + " more)" : "";
    return firstFailure + more + "; the edits are kept, not saved";
}
