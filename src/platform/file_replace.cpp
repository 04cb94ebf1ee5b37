// replaceFileAtomically: a file the player keeps (settings, a level) is
// never left half written by a crash, a kill or a full disk.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lib/module_state.h"
#include "platform/files.h"

namespace {

// The reason of the call that just failed, read before anything else can change errno.
std::string failed(const char* what) {
    int code = errno;
    return std::string(what) + ": " + std::strerror(code);
}

std::string writeAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t now = write(descriptor, text.data() + done, text.size() - done);
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0)
            return failed("cannot write it");
        done += static_cast<std::size_t>(now);
    }
    return "";
}

// The old file stays whole until the rename, which swaps in the new one at once:
// a crash or a full disk never leaves half a file.
// mkostemp makes the file 0600. A file replaced keeps the mode it had; a new
// one gets what the folders get, less execute, less the umask.
std::string giveMode(int descriptor, const std::string& path, mode_t folderMode) {
    struct stat old {};
    mode_t mode = 0;
    if (stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = folderMode & 0666 & ~mask;
    }
    if (fchmod(descriptor, mode) != 0)
        return failed("cannot give the temporary file its mode");
    return "";
}

} // namespace

using BeforeFileRenamed = void (*)(const std::string& temporary);
#define FILE_REPLACE_STATE(X) X(BeforeFileRenamed, beforeFileRenamed, run, nullptr)
BRICKFALL_MODULE_STATE(FILE_REPLACE_STATE)

std::string replaceFileAtomically(const std::string& path, const std::string& text,
                                  unsigned folderMode) {
    std::string folder = folderOf(path), failedAt;
    // A file where a folder of the path should be is left for mkostemp to name.
    std::string why = makeFolders(folder, folderMode, failedAt);
    if (!why.empty())
        return "cannot make the folder " + failedAt + ": " + why;
    std::string temporary = path + ".XXXXXX";
    int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return failed("cannot make a temporary file beside it");
    why = giveMode(descriptor, path, static_cast<mode_t>(folderMode));
    if (why.empty())
        why = writeAll(descriptor, text);
    if (why.empty() && fsync(descriptor) != 0)
        why = failed("cannot flush it to disk");
    if (close(descriptor) != 0 && why.empty())
        why = failed("cannot write it");
    if (why.empty() && beforeFileRenamed)
        beforeFileRenamed(temporary);
    if (why.empty()) {
        if (std::string reason = renameFile(temporary, path); !reason.empty())
            why = "cannot replace it: " + reason;
    }
    if (!why.empty()) {
        removeFile(temporary);
        return why;
    }
    why = flushFolder(folder);
    return why.empty() ? "" : "cannot flush its folder to disk: " + why;
}
