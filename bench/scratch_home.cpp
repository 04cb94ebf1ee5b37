/*
 * Names a folder after the calling process and points the XDG variables into it.
 */
#include "scratch_home.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

std::filesystem::path freshScratchHome(const std::string& name) {
    std::filesystem::path home = std::filesystem::temp_directory_path() /
                                 ("brickfall-" + name + "-home-" + std::to_string(getpid()));
    // Process ids are reused and a name may be asked for twice, so leftovers go first.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    return home;
}

void useScratchHome(const std::filesystem::path& home) {
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
}
