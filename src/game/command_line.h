// The program's options.
#pragma once

#include <string>

struct Options {
    std::string recordPath; // --record FILE: write the game as it is played
    std::string replayPath; // --replay FILE: play a recorded game back
    bool headless = false;  // --headless, with --replay: no window, no sound, full speed
};

// False with one line saying what is wrong (the program exits with 2).
bool parseCommandLine(int argc, char** argv, Options& options, std::string& problem);
