// The level set the editor works on: the levels of one folder's set list,
// kept in memory until saved, and saved so that nothing is ever half written.
#pragma once

#include <string>
#include <vector>

#include "editor/edited_level.h"

struct EditedSet {
    std::vector<EditedLevel> levels; // in set list order, locked ones too
    bool setListUnsaved = false;     // a level was added since the set list was written
    int current = 0;                 // the level on the screen
};
extern EditedSet editedSet;

// Opens the set in `folder` (absolute), named `shown` in messages, as the
// level folder (useLevelFolder): the editor reads and writes the very files
// --levels plays. A folder with no set list (or none at all) gets one with a
// single empty level, written at once. A level that cannot be read or edited
// is kept in the set, locked, and named in one line in `notices`; so is
// anything else worth saying. Throws PlatformError when the set list exists
// but cannot be read.
void openEditedSet(const std::string& folder, const std::string& shown,
                   std::vector<std::string>& notices);

EditedLevel& currentLevel();
bool setUnsaved(); // any level or the set list
// The level's file as the user would name it.
std::string shownLevelPath(const EditedLevel& level);

// A new empty level after the current one, named so that no level of the set
// and no file in the folder has its name; it becomes the current level.
void addLevelAfterCurrent();

// Writes every unsaved level, then the set list, each atomically. "" when
// all went well; otherwise one line naming the first file that could not be
// written and why. What was not written stays unsaved in memory.
std::string saveEditedSet();
