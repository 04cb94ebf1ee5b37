#include "editor/edited_set.h"

#include <algorithm>
#include <system_error>

#include "lib/module_state.h"
#include "platform/file_bytes.h"
#include "platform/files.h"
#include "playfield/level_files.h"

#define EDITED_SET_STATE(X) X(EditedSet, editedSet, editing, {})
BRICKFALL_MODULE_STATE(EDITED_SET_STATE)

namespace {

// Level files and set lists are the user's to share: folders made for them
// get the usual mode, less the umask.
constexpr unsigned levelFolderMode = 0777;

std::string openPath(const EditedLevel& level) {
    return levelFile(level.name).open;
}

// A set list naming more levels than this is not one a person edits: the
// editor keeps every level in memory, with its undo, and would take the
// machine's memory for a list of a million empty names.
constexpr std::size_t maxEditedLevels = 1000;

std::string setFolder() {
    return folderOf(setListFile().open);
}

// The set's folder as the user named it, for messages.
std::string shownSetFolder() {
    return folderOf(setListFile().shown);
}

// What is at a level's path now: its bytes, none when nothing is there, or
// a reason it cannot be read.
std::optional<std::string> bytesOnDisk(const std::string& path, std::string& why) {
    std::vector<std::uint8_t> bytes;
    switch (readWholeFile(path, maxGameTextBytes, bytes, why)) {
    case FileFault::none:
        why.clear();
        return std::string(bytes.begin(), bytes.end());
    case FileFault::missing:
        why.clear();
        return std::nullopt;
    case FileFault::tooLarge:
    case FileFault::unreadable:
        return std::nullopt;
    }
    return std::nullopt;
}

// Why the file at `path` must not be written now, or "": something is there
// that is not what the editor last saw there (`lastSeen`, none when it saw
// no file), which `changed` then names, or it is read-only.
std::string whyNotReplaced(const std::string& path, const std::optional<std::string>& lastSeen,
                           const std::string& changed) {
    std::string why;
    std::optional<std::string> now = bytesOnDisk(path, why);
    if (!why.empty())
        return ""; // something there that is no text file: the write says what
    // A file gone since holds nothing to lose; one that is there must hold
    // what the editor last saw, or another editor's work would be lost.
    if (now && now != lastSeen)
        return changed;
    if (isReadOnly(path))
        return "read-only";
    return "";
}

// Why this level must not be written now, or "": its file was changed since
// the editor read it, or is read-only, or (renamed) another file has its new name.
std::string whyNotWritten(const EditedLevel& level) {
    if (level.name != level.diskName)
        return whyNotReplaced(openPath(level), std::nullopt,
                              "another file of this name is in the folder");
    return whyNotReplaced(openPath(level), level.diskText,
                          "changed on disk since the editor read it");
}

// The same for the set list: another editor's set list, written since this
// one read it, may have deleted a level this one still names.
std::string whySetListNotWritten() {
    return whyNotReplaced(setListFile().open, editedSet.setListDiskText,
                          "changed on disk since the editor read it");
}

// Why a name from the set list is no file the editor may write, read as the
// game reads it ('\' counts as '/'), or "": the editor writes in the set's
// own folder alone, whatever a name says.
std::string whyInAnotherFolder(const std::string& name) {
    std::string path = normalisePath(name);
    if (path.find('/') == std::string::npos)
        return "";
    int depth = 0; // folders below the set's
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string step = path.substr(start, end - start);
        bool folderStep = end < path.size(); // the last is the file's own name, ".txt" to come
        if (folderStep && step == ".." && --depth < 0)
            return "the name leads out of the set's folder, where the editor does not write";
        if (folderStep && !step.empty() && step != "." && step != "..")
            ++depth;
        start = end + 1;
    }
    return "the name leads into another folder, and the editor writes only in the set's own";
}

std::string readOnlyRefusal() {
    return shownSetFolder() +
           " is open in another editor, and this one is read-only; the edits are kept, not saved";
}

// Taken as the set opens and held until the editor quits: a second copy of
// the editor on the folder finds it taken and opens the set read-only, so two
// copies never write over each other's saves. A folder no lock can be made
// in (read-only) is edited as before: any save there fails and says why.
void holdTheFolder(std::vector<std::string>& notices) {
    std::string why;
    if (lockFolder(setFolder(), 0, editedSet.folderLock, why) != LockTaken::busy)
        return;
    editedSet.readOnly = true;
    notices.push_back(shownSetFolder() +
                      " is open in another editor: opened read-only, so nothing here is saved");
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

// A level the editor leaves alone is still shown as the game plays it, when
// its file can be read.
void showAsPlayed(EditedLevel& level) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (readFileUnrecorded(openPath(level), bytes, why))
        cellsForEditing(std::string(bytes.begin(), bytes.end()), level.cells, why);
}

EditedLevel levelNamed(const std::string& name) {
    EditedLevel level;
    level.name = name;
    if (std::string why = whyInAnotherFolder(name); !why.empty()) {
        level.locked = why;
        showAsPlayed(level);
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
    level.diskName = name;
    level.diskText = std::string(bytes.begin(), bytes.end());
    return level;
}

bool namedInSetList(const std::string& name) {
    return std::any_of(
        editedSet.levels.begin(), editedSet.levels.end(),
        [&](const EditedLevel& level) { return level.listedInSet() && level.name == name; });
}

// Once the set list on disk no longer names them: a file another hand
// changed since, or one the set list still names (a locked repeat of its
// name), stays.
void removeFilesNoLongerNamed() {
    for (const FileToRemove& file : editedSet.filesToRemove) {
        std::string why, path = levelFile(file.name).open;
        if (!namedInSetList(file.name) && bytesOnDisk(path, why) == file.diskText)
            removeFile(path);
    }
    editedSet.filesToRemove.clear();
}

std::string freeLevelName() {
    for (std::size_t number = editedSet.levels.size() + 1;; ++number) {
        std::string name = "level" + std::to_string(number);
        if (!named(name) && !fileExists(levelFile(name).open))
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
    if (!fileExists(listPath)) {
        // The set list waits for a level with a block: one naming only an
        // empty level is a set --check-levels refuses.
        notices.push_back(setListFile().shown +
                          " does not exist: a new set, written once a level holds a block");
        std::string failedAt, why = makeFolders(setFolder(), levelFolderMode, failedAt);
        if (why.empty() && !isFolder(setFolder()))
            why = std::make_error_code(std::errc::not_a_directory).message();
        if (!why.empty())
            notices.push_back(setListFile().shown + ": cannot make its folder: " + why);
        holdTheFolder(notices);
        addLevelAfterCurrent();
        return;
    }
    holdTheFolder(notices);
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (readWholeFile(listPath, maxGameTextBytes, bytes, why) != FileFault::none)
        throw PlatformError(setListFile().shown + ": " + why);
    editedSet.setListDiskText = std::string(bytes.begin(), bytes.end());
    std::vector<std::string> names = setListNames(bytes);
    for (const std::string& name : names)
        editedSet.savedSetList += name + "\n";
    if (names.size() > maxEditedLevels)
        throw PlatformError(setListFile().shown + ": names " + std::to_string(names.size()) +
                            " levels, more than the " + std::to_string(maxEditedLevels) +
                            " the editor takes");
    std::string firstLocked;
    int locked = 0;
    for (const std::string& name : names) {
        editedSet.levels.push_back(levelNamed(name));
        const EditedLevel& level = editedSet.levels.back();
        if (!level.locked.empty() && locked++ == 0)
            firstLocked = shownLevelPath(level) + ": " + level.locked + "; left as it is";
    }
    // Many levels that cannot be edited are one line, not one each.
    if (locked == 1)
        notices.push_back(firstLocked);
    else if (locked > 1)
        notices.push_back(firstLocked + " (and " + std::to_string(locked - 1) +
                          " more levels that cannot be edited)");
    if (editedSet.levels.empty()) {
        notices.push_back(setListFile().shown + " names no level: adding an empty one");
        addLevelAfterCurrent();
    }
}

EditedLevel& currentLevel() {
    return editedSet.levels[static_cast<std::size_t>(editedSet.current)];
}

std::string setListText() {
    std::string text;
    for (const EditedLevel& level : editedSet.levels)
        if (level.listedInSet())
            text += level.name + "\n";
    return text;
}

bool setUnsaved() {
    return setListText() != editedSet.savedSetList || !editedSet.filesToRemove.empty() ||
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
}

bool moveCurrentLevel(int by) {
    int to = editedSet.current + by;
    if (to < 0 || to >= static_cast<int>(editedSet.levels.size()))
        return false;
    std::swap(editedSet.levels[static_cast<std::size_t>(editedSet.current)],
              editedSet.levels[static_cast<std::size_t>(to)]);
    editedSet.current = to;
    return true;
}

std::string whyNotALevelName(const std::string& name) {
    if (name.empty())
        return "a level needs a name";
    if (name.size() > maxLevelNameBytes)
        return "longer than " + std::to_string(maxLevelNameBytes) + " characters";
    if (name.find('/') != std::string::npos)
        return "a '/' would lead out of the set's folder";
    // The game reads it as '/': a file the editor wrote under it would never be played.
    if (name.find('\\') != std::string::npos)
        return "a '\\' counts as '/', which would lead out of the set's folder";
    if (name[0] == '.')
        return "a name beginning with '.' is a hidden file";
    if (std::any_of(name.begin(), name.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                   static_cast<unsigned char>(c) >= 0x80;
        }))
        return "only printable characters";
    // The checker warns of these: the spaces are part of the file's name.
    if (name.front() == ' ' || name.back() == ' ')
        return "a space at either end is part of the file's name, and easily lost";
    // Even before the set list is written: its file is the set list's.
    if (name == "setlist")
        return "setlist.txt is the set list's own file";
    if (named(name))
        return "the set has a level named " + name + " already";
    if (fileExists(levelFile(name).open))
        return levelFile(name).shown + " is already in the folder";
    return "";
}

std::string renameCurrentLevel(const std::string& name) {
    EditedLevel& level = currentLevel();
    if (name == level.name)
        return "";
    if (!level.locked.empty())
        return "the editor leaves this level's file alone";
    // Back to the name its file has: that file is its own.
    bool itsFile = level.onDisk && name == level.diskName && !named(name);
    if (std::string why = whyNotALevelName(name); !why.empty() && !itsFile)
        return why;
    level.name = name;
    return "";
}

std::string deleteCurrentLevel() {
    if (editedSet.levels.size() <= 1)
        return "the set's only level stays: a set names at least one";
    auto at = editedSet.levels.begin() + editedSet.current;
    if (at->locked.empty() && at->onDisk)
        editedSet.filesToRemove.push_back({at->diskName, *at->diskText});
    editedSet.levels.erase(at);
    editedSet.current = std::min(editedSet.current, static_cast<int>(editedSet.levels.size()) - 1);
    return "";
}

std::string saveEditedSet() {
    if (editedSet.readOnly)
        return readOnlyRefusal();
    std::string firstFailure;
    int failures = 0;
    auto note = [&](const std::string& shownPath, const std::string& why) {
        if (failures++ == 0)
            firstFailure = shownPath + ": " + why;
    };
    if (!isFolder(setFolder())) {
        // Moved or deleted while the editor had it open: the whole set is
        // written again, or nothing, never a part under the old name.
        for (const EditedLevel& level : editedSet.levels)
            if (!level.locked.empty())
                return setListFile().shown + ": its folder is gone, and " + shownLevelPath(level) +
                       " was never read to be written again; the edits are kept, not saved";
        for (EditedLevel& level : editedSet.levels) {
            level.onDisk = false;
            level.diskName.clear();
            level.diskText.reset();
        }
        editedSet.savedSetList.clear();
        editedSet.setListDiskText.reset();
        editedSet.filesToRemove.clear();
        // The lock went with the old folder: the new one is held before
        // anything is written in it, or left to the editor that holds it.
        std::string failedAt, why;
        makeFolders(setFolder(), levelFolderMode, failedAt); // a failure: the writes say it
        if (lockFolder(setFolder(), 0, editedSet.folderLock, why) == LockTaken::busy) {
            editedSet.readOnly = true;
            return readOnlyRefusal();
        }
    }
    for (EditedLevel& level : editedSet.levels) {
        endStroke(level);
        if (!level.unsaved())
            continue;
        std::string text = levelFileText(level.cells);
        std::string why = whyNotWritten(level);
        if (why.empty())
            why = replaceFileAtomically(openPath(level), text, levelFolderMode);
        if (!why.empty()) {
            note(shownLevelPath(level), why);
            continue;
        }
        // Renamed: the old file goes once the set list names the new one.
        if (level.onDisk && level.diskName != level.name)
            editedSet.filesToRemove.push_back({level.diskName, *level.diskText});
        level.savedCells = level.cells;
        level.onDisk = true;
        level.diskName = level.name;
        level.diskText = text;
    }
    // Only once every level is on disk, so the set list never names a level
    // file that is not there.
    std::string list = setListText();
    if (list != editedSet.savedSetList && failures == 0) {
        std::string why =
            list.empty()
                ? "no level holds a block, and a set list naming none is no set: left as it was"
                : whySetListNotWritten();
        if (why.empty())
            why = replaceFileAtomically(setListFile().open, list, levelFolderMode);
        if (why.empty()) {
            editedSet.savedSetList = list;
            editedSet.setListDiskText = list;
        } else {
            note(setListFile().shown, why);
        }
    }
    // Only once the set list on disk no longer names them.
    if (failures == 0)
        removeFilesNoLongerNamed();
    if (failures == 0)
        return "";
    std::string more = failures > 1 ? " (and " + std::to_string(failures - 1) + " more)" : "";
    return firstFailure + more + "; the edits are kept, not saved";
}
