// enterProgramFolder: the shipped resources lie beside the program, or in the
// data folder of an install that keeps programs and data apart.
#include <climits>
#include <string>
#include <unistd.h>

#include "platform/files.h"
#include "platform/platform.h"

std::string shippedFolder() {
    // The kernel's own record of the running program, wherever it was
    // started from and through whatever link.
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ""; // no /proc: the folder the program was started from stands
    std::string folder(path, static_cast<std::size_t>(length));
    folder.erase(folder.rfind('/') + 1);
#ifdef BRICKFALL_DATA_DIR
    // Installed as Debian lays out a game: /usr/games/brickfall, its
    // resources under /usr/share/games/brickfall. A copy of the program with
    // resources/ beside it (a build folder) still plays its own.
    if (!isFolder(folder + "resources"))
        return BRICKFALL_DATA_DIR "/";
#endif
    return folder;
}

void enterProgramFolder() {
    std::string folder = shippedFolder();
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        throw PlatformError("Cannot enter " + folder + ", which holds the game's resources");
}
