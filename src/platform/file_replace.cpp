// replaceFileAtomically: a file the player keeps (settings, a level) is
// never left half written by a crash, a kill or a full disk.
#include <cerrno>
#include <climits>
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

// The file a chain of links at `path` ends at (`path` itself when it is no
// link), so that replacing it keeps the links. A relative link counts from
// its own folder. "" with `why` for a loop of links.
std::string linkedFile(const std::string& path, std::string& why) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) { // the system's own limit on links in a row
        struct stat info {};
        if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return at;
        char target[PATH_MAX];
        ssize_t length = readlink(at.c_str(), target, sizeof target);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof target)
            return at; // unreadable: the rename then replaces the link itself
        std::string next(target, static_cast<std::size_t>(length));
        at = next[0] == '/' ? next : folderOf(at) + "/" + next;
    }
    errno = ELOOP;
    why = failed("cannot follow its links");
    return "";
}

} // namespace

using BeforeFileRenamed = void (*)(const std::string& temporary);
#define FILE_REPLACE_STATE(X) X(BeforeFileRenamed, beforeFileRenamed, run, nullptr)
BRICKFALL_MODULE_STATE(FILE_REPLACE_STATE)

std::string replaceFileAtomically(const std::string& linkOrFile, const std::string& text,
                                  unsigned folderMode) {
    std::string why;
    std::string path = linkedFile(linkOrFile, why);
    if (path.empty())
        return why;
    std::string folder = folderOf(path), failedAt;
    // A file where a folder of the path should be is left for mkostemp to name.
    why = makeFolders(folder, folderMode, failedAt);
    if (!why.empty())
        return "cannot make the folder " + failedAt + ": " + why;
    // Where this write's own temporary goes, so do those of writes killed
    // in their middle: they are tidied here, whoever calls.
    removeLeftTemporaries(folder);
    std::string temporary = temporaryTemplate(path);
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
