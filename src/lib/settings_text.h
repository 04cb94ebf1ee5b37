// The player's settings, kept from run to run in a text file the player may
// read and edit, one setting a line:
//
//   # brickfall settings: written by the game when you change them in play
//   scale 2
//   fullscreen no
//   fit sharp
//   mute yes
//   furthest 30 shipped
//   furthest 12 /home/u/levels
//
// A line is a key, one space, and its value. `scale` takes 1 to 4;
// `fullscreen` and `mute` take yes or no; `fit` takes sharp (full screen
// fills the screen's height, whole scales first) or whole (whole scales only); `furthest` takes a
// level from 1, one space, and the set's name to the end of the line, spaces and all. When a key
// comes twice the last one counts. The `furthest` lines stand in the order their levels were last
// raised, the newest last. Lines that begin with # and blank lines are the player's own: each is
// written back above the line it stood above (the game's own first line is written once, at the
// top). A line with another key is one a newer version wrote: kept as it is and written back. A
// carriage return at a line's end is dropped. A known key with a bad value costs only its own
// line: it is left out, and the rest is kept. Any other control byte (a tab aside) means the file
// is not text: nothing in it is taken, and the game leaves it alone.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A settings file is a few dozen lines; anything near this is not one. The
// game never writes more than it reads back.
constexpr long maxSettingsBytes = 64 * 1024;

// The furthest level reached in one level set.
struct SetProgress {
    // The caller's name for the set: it passes "shipped" or the set folder's absolute path.
    std::string set;
    int level = 0; // counted from 1
};

// A comment or blank line of the player's, and the setting line it stood
// above, so that it is written above that line again wherever the game puts it.
struct PlayerNote {
    std::string line;
    // That line's key: "scale", "mute", "furthest" with its set's name ("furthest
    // shipped"), or an other line whole; "" for the file's end.
    std::string above;
};

// What the player chose in the game and keeps from run to run.
struct Settings {
    int scale = 1; // screen pixels per game pixel in a window, 1 to 4
    bool fullScreen = false;
    bool fitWhole = false; // full screen at the largest whole scale alone
    bool muted = false;
    // The furthest level reached, by level set, a set once, in the order each
    // was last raised, the newest last: when the file would grow too long the
    // oldest are the first left out.
    std::vector<SetProgress> furthestLevel;
    std::vector<std::string> otherLines; // lines a newer version wrote: kept as they were
    std::vector<PlayerNote> notes = {};  // in the file's order
};

// The furthest level kept for `set` in a list such as Settings::furthestLevel; 0 when none is.
int furthestLevelIn(const std::vector<SetProgress>& progress, std::string_view set);
// `level` becomes the set's furthest, and the set the newest: last in `progress`.
void raiseFurthestLevel(std::vector<SetProgress>& progress, const std::string& set, int level);

// What reading a settings file's text found wrong, if anything.
struct SettingsTextFaults {
    std::string first; // the first fault and its line ("line 3: mute takes yes or no"); "" if none
    int badLines = 0;  // lines left out for a bad value
    bool notText = false; // a control byte: nothing is taken from the file
};

// The text of a settings file into `settings`: every good line, the bad ones
// left out and counted.
SettingsTextFaults readSettingsText(std::string_view text, Settings& settings);

// Whether the level set of this name is gone for good, so that its progress
// can never be used again. Asked only when the file would be too long.
using SetIsGone = std::function<bool(const std::string& set)>;

// The text written for `settings`, at most maxSettingsBytes long, so that the
// game can always read back what it wrote. When the whole would be longer,
// `furthest` lines are left out, the oldest first, those of sets `setIsGone`
// names before any other; "" when even with none of them the player's notes
// and other lines leave no room. What the file cannot hold is left out rather
// than written corrupt: a set name that is empty or holds a control byte, a
// level below 1, another line that holds a control byte or begins with a known
// key, a note that is not a comment or blank; a scale out of 1 to 4 is
// written as the nearest one.
std::string settingsText(const Settings& settings, const SetIsGone& setIsGone = nullptr);
