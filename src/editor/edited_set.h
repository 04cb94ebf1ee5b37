// The level set the editor works on: the levels of one folder's set list,
// kept in memory until saved, and saved so that nothing is ever half written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/edited_level.h"
#include "platform/files.h"

// A file the set no longer names (a level deleted, or renamed from it),
// removed once the set list no longer names it on disk.
struct FileToRemove {
    std::string name;     // the level's name, as the set list named it
    std::string diskText; // what the editor last saw in it: another hand's file stays
};

struct EditedSet {
    std::vector<EditedLevel> levels; // in set list order, locked ones too
    std::string savedSetList;        // the set list on disk, as the editor writes one; "" none
    // The set list's bytes as the editor last read or wrote them; none when
    // there was no file. A save finds them still there, or refuses: another
    // hand changed the set since, and writing over it would undo that.
    std::optional<std::string> setListDiskText;
    std::vector<FileToRemove> filesToRemove; // after the next set list is written
    int current = 0;                         // the level on the screen
    // The folder's lock, held from opening the set to quitting, so that a
    // second copy of the editor on the folder finds it taken.
    FolderLock folderLock;
    bool readOnly = false; // another editor held the folder as this one opened it: no saves
};
extern EditedSet editedSet;

// Opens the set in `folder` (absolute), named `shown` in messages, as the
// level folder (useLevelFolder): the editor reads and writes the very files
// --levels plays. A folder with no set list (or none at all) is made at
// once and starts a set of one empty level, whose set list is written once a
// level holds a block. The folder's lock is taken at once and held: when
// another editor holds it, the set opens read-only. A level that cannot be
// read or edited is kept in the set, locked, and named in one line in
// `notices`; so is anything else worth saying. Throws PlatformError when the
// set list exists but cannot be read.
void openEditedSet(const std::string& folder, const std::string& shown,
                   std::vector<std::string>& notices);

EditedLevel& currentLevel();
bool setUnsaved(); // any level, the set list, or a file to remove
// The level's file as the user would name it.
std::string shownLevelPath(const EditedLevel& level);

// A new empty level after the current one, named so that no level of the set
// and no file in the folder has its name; it becomes the current level.
void addLevelAfterCurrent();

// The set list as the editor would write it now: the listed levels' names.
std::string setListText();

// The current level one place earlier (by -1) or later (by 1) in the set; it
// stays the current one. False at either end.
bool moveCurrentLevel(int by);

// Why `name` cannot be a level's name, or "": it must be a safe file name
// (not empty, no '/' or '\', no leading '.', printable, no space at either end,
// at most maxLevelNameBytes) and no other level's, nor another file's in the
// folder, nor the set list's.
std::string whyNotALevelName(const std::string& name);
constexpr std::size_t maxLevelNameBytes = 64;

// Gives the current level a new name, or says why not (see whyNotALevelName;
// a locked level keeps its name, as its file is left alone). The file moves
// at the next save: the new one written, then the set list, then the old one removed.
std::string renameCurrentLevel(const std::string& name);

// Takes the current level out of the set, or says why not (the set's only
// level). Its file goes at the next save, after the set list; a locked
// level's file is left alone.
std::string deleteCurrentLevel();

// Writes every unsaved level, then the set list, each atomically, then
// removes the files the set no longer names. A file another hand changed
// since the editor read it (a level or the set list) is not written over.
// "" when all went well; otherwise one line naming the first file that
// could not be written and why, or saying that the set is open read-only.
// What was not written stays unsaved in memory.
std::string saveEditedSet();
