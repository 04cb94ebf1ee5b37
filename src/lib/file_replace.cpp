#include "lib/file_replace.h"
#include "lib/module_state.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason of the call that just failed, read before anything else can change errno.
std::string failed(const char* what) {
    int code = errno;
    return std::string(what) + ": " + std::strerror(code);
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == path.npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Each missing folder on the way.
std::string makeFolders(const std::string& folder, mode_t mode) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), mode) != 0) {
            int code = errno;
            if (code != EEXIST)
                return "cannot make the folder " + part + ": " + std::strerror(code);
        }
        if (slash == folder.npos)
            return "";
    }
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

// Without this the rename may not survive a power cut, and neither would the old file.
std::string flushFolder(const std::string& folder) {
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return failed("cannot flush its folder to disk");
    std::string why;
    // EINVAL: a file system that has nothing to flush for a folder.
    if (fsync(descriptor) != 0 && errno != EINVAL)
        why = failed("cannot flush its folder to disk");
    close(descriptor);
    return why;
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
                                  mode_t folderMode) {
    std::string folder = folderOf(path);
    std::string why = makeFolders(folder, folderMode);
    if (!why.empty())
        return why;
    std::string temporary = path + ".XXXXXX";
    int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return failed("cannot make a temporary file beside it");
    why = giveMode(descriptor, path, folderMode);
    if (why.empty())
        why = writeAll(descriptor, text);
    if (why.empty() && fsync(descriptor) != 0)
        why = failed("cannot flush it to disk");
    if (close(descriptor) != 0 && why.empty())
        why = failed("cannot write it");
    if (why.empty() && beforeFileRenamed)
        beforeFileRenamed(temporary);
    if (why.empty() && rename(temporary.c_str(), path.c_str()) != 0)
        why = failed("cannot replace it");
    if (!why.empty()) {
        unlink(temporary.c_str());
        return why;
    }
    return flushFolder(folder);
}
