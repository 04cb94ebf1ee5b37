// The player's settings file: where it lives, and reading and writing it
// (its text is lib/settings_text.h's).
#pragma once

#include <string>

#include "lib/settings_text.h"
#include "platform/files.h"

// $XDG_CONFIG_HOME/brickfall/settings.txt; $HOME/.config/... when XDG_CONFIG_HOME is
// unset, empty or relative (the XDG rule: relative paths are ignored); "" when
// neither gives an absolute folder.
std::string settingsFilePath();

// $XDG_DATA_HOME/brickfall/levels, by the same rule ($HOME/.local/share/...):
// the player's own level set, which the level editor opens when given no
// folder; "" when neither gives an absolute folder.
std::string playerLevelsFolder();

// What a settings file holds, and how it was found.
struct SettingsRead {
    Settings settings;   // its good lines; the defaults when it cannot be used at all
    std::string problem; // one line naming the file and saying what is wrong; "" when all is well
    // The file is there but is not settings the game can read (it cannot be
    // read, is not text, is over maxSettingsBytes, or is not a regular
    // file): the game must not write over it.
    bool leaveAlone = false;
};

// The settings in `path`. A missing file gives the defaults and no problem.
// A line with a bad value is left out and said; the rest is kept. Never
// blocks: a FIFO is refused without waiting for a writer.
SettingsRead readSettingsFile(const std::string& path);

// Replaces `path` atomically: a temporary file beside it, written, flushed to
// disk, renamed over the old one, then the folder flushed; missing folders are
// made, mode 0700. A link at `path` stays a link to the file it names. On
// failure, false and `problem` (one line naming the file and the reason), the
// old file as it was and no temporary left. What the file cannot hold is left
// out (settingsText); what would make it longer than the game reads, too: the
// progress of sets whose set list is gone first. The temporaries that killed
// copies of the game left beside it are removed.
bool writeSettings(const std::string& path, const Settings& settings, std::string& problem);

// Takes the lock of the settings file's folder (lockFolder), making the
// folder first when it is missing, so that even the first write is made
// under it. Whoever reads, merges and writes the file holds it throughout.
LockTaken lockSettingsFolder(const std::string& path, int waitMilliseconds, FolderLock& lock,
                             std::string& why);
