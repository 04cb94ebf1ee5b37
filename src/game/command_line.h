// The program's options: what each one is, its usage line, and the parser.
#pragma once

#include <string>

struct Options {
    bool help = false;    // --help, -h: print the usage and exit
    bool version = false; // --version, -V: print the version and exit
    std::string
        levelsFolder;   // --levels DIR: DIR/setlist.txt and its levels; "" for the shipped set
    int startLevel = 0; // --level N: the Nth entry of the set list, from 1; 0 when not given
    bool continueGame = false; // --continue: start at the furthest level reached in the set
    int scale = 0; // --scale K: every game pixel K x K screen pixels, 1 to 4; 0 when not given
    bool fullScreen = false;  // --fullscreen: the desktop's screen, scaled by a whole factor
    bool mute = false;        // --mute: no sound device
    bool checkLevels = false; // --check-levels [DIR]: check the set list and levels, then exit
    bool edit = false;        // --edit [DIR]: the level editor on DIR's set, or the player's own
    std::string recordPath;   // --record FILE: write the game as it is played
    bool recordOver = false;  // --record-over FILE: the same, and FILE may be any regular file
    std::string replayPath;   // --replay FILE: play a recorded game back
    bool headless = false;    // --headless, with --replay: no window, no sound, full speed
};

// False with one line saying what is wrong (the program exits with 2).
bool parseCommandLine(int argc, char** argv, Options& options, std::string& problem);

// What --help prints.
std::string usageText();

// One option's line of the usage, without its line end: the left part (the
// option and its value), then the help from the help column on, or after one
// space when the left part reaches that column.
std::string usageLine(const std::string& left, const std::string& help);
