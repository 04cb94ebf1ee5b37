// Paths, what is at them, and the folder and rename steps that
// replaceFileAtomically and the recording's close share.
#include "platform/files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// ---- paths --------------------------------------------------------------

std::string absolutePath(const std::string& path) {
    return fs::absolute(path).string();
}

std::string canonicalPath(const std::string& path) {
    // weakly_canonical resolves the part of the path that exists and tidies the rest as text, so a
    // file not yet made still gets a whole path.
    std::error_code error;
    fs::path settled = fs::weakly_canonical(path, error);
    return error ? "" : settled.string();
}

std::string folderOf(const std::string& path) {
    // Works on the text alone, without looking at the disk: "a/b" gives "a", and "a/" gives "a"
    // too.
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // A slash at 0 is the root itself; cutting there would give an empty name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

// ---- what is there ------------------------------------------------------

bool fileExists(const std::string& path) {
    // With an error_code the call reports trouble there instead of throwing, and the answer is
    // then false.
    std::error_code error;
    return fs::exists(path, error);
}

bool isFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isReadOnly(const std::string& path) {
    std::error_code error;
    // These are the permission bits, not a test of what this process may do: 0444 counts as
    // read-only, 0644 does not, and a path with nothing at it is not read-only.
    fs::file_status status = fs::status(path, error);
    constexpr fs::perms writeBits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return !error && fs::exists(status) && (status.permissions() & writeBits) == fs::perms::none;
}

std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // increment(error) is used because ++ would throw on a failed read; a folder that cannot be
    // opened gives an empty list.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename().string());
    return names;
}

// ---- changing what is there ---------------------------------------------

std::string makeFolders(const std::string& folder, unsigned mode, std::string& failedAt) {
    // The search starts at 1 so that the leading slash of a whole path is not taken for an empty
    // first part: "/a/b" makes "/a", then "/a/b".
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0) {
            // Copied at once, since the string work below may change errno.
            int code = errno;
            if (code != EEXIST) {
                failedAt = part;
                return std::strerror(code);
            }
        }
        // Tested after mkdir, because with no slash left `part` is the whole path, the last folder
        // to make.
        if (slash == std::string::npos)
            return "";
    }
}

void makeOverLimitWritesFail() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool removeFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

std::string renameFile(const std::string& from, const std::string& to) {
    // rename cannot cross file systems, which is why the temporaries are made beside their target.
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return std::strerror(errno);
    return "";
}

std::string flushFolder(const std::string& folder) {
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::strerror(errno);
    std::string why;
    // EINVAL: a file system that has nothing to flush for a folder.
    if (fsync(descriptor) != 0 && errno != EINVAL)
        why = std::strerror(errno);
    // Closed only after the reason is taken, as close can change errno too.
    close(descriptor);
    return why;
}
