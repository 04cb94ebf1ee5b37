// Starting a copy of the real program as a user would, with arguments and a
// changed environment, and waiting for it to end: for the tests of how it
// starts, fails and replays.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A file's whole text; "" when there is none.
std::string fileText(const std::filesystem::path& path);

// A copy of the install in a scratch folder: the program with its resources beside it.
std::filesystem::path copyOfTheInstall(const std::string& name);

struct Launch {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment; // empty value: unset
    bool asAnotherUser = false; // as root, run as nobody: root reads any file
    long fileSizeLimit = 0;     // bytes any file may grow to (ulimit -f); 0: none
};

struct Started {
    int pid = -1;
    std::string outputFile, errorFile;
};

// In a started program: the settings and data folders (XDG_CONFIG_HOME,
// XDG_DATA_HOME) are the test's own scratch folders, never the real home's,
// unless the launch names others.
void useScratchHome();
// The settings a program started by this test reads from that scratch home,
// and the home forgotten, so the next test starts with none.
void writeScratchSettings(const std::string& text);
void forgetScratchHome();

// SDL's silent audio driver unless the launch says otherwise; started in
// `workingFolder`, or where the caller runs when it is empty.
Started start(const std::filesystem::path& program, const Launch& launch,
              const std::filesystem::path& workingFolder = {});

struct Ending {
    int status = -1; // -1: still running at the deadline (then killed)
    int millis = 0;
    std::string standardOutput, standardError;
};

Ending waitForEnd(const Started& started, int deadlineMillis);
