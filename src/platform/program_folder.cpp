// enterProgramFolder: the shipped resources lie beside the program.
#include <climits>
#include <string>
#include <unistd.h>

#include "platform.h"

void enterProgramFolder() {
    // The kernel's own record of the running program, wherever it was
    // started from and through whatever link.
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return; // no /proc: the folder the program was started from stands
    std::string folder(path, static_cast<std::size_t>(length));
    folder.erase(folder.rfind('/') + 1);
    if (chdir(folder.c_str()) != 0)
        throw PlatformError("Cannot enter the program's folder");
}
