#include "platform/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lib/load_budgets.h"
#include "lib/module_state.h"
#include "platform/built_in_files.h"
#include "platform/platform.h"
#include "platform/replay/recording.h"

namespace {

// Written just before each read: never put back.
#define FILE_BYTES_STATE(X) X(std::string, lastLoadFailure, program, {})
BRICKFALL_MODULE_STATE(FILE_BYTES_STATE)

} // namespace

std::string normalisePath(const std::string& path) {
    std::string normalised = path;
    for (char& c : normalised)
        if (c == '\\')
            c = '/';
    return normalised;
}

namespace {

// A descriptor for a regular file of at most `limit` bytes, or -1 with the
// fault and its reason.
int openRegular(const std::string& path, bool writeable, long limit, long& size, FileFault& fault,
                std::string& reason) {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever.
    int flags = (writeable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    int descriptor = open(normalisePath(path).c_str(), flags);
    if (descriptor < 0) {
        int openErrno = errno;
        // ENOTDIR: a name that runs on through a file, as "a.txt/b" does.
        fault = openErrno == ENOENT || openErrno == ENOTDIR ? FileFault::missing
                                                            : FileFault::unreadable;
        reason = std::strerror(openErrno);
        return -1;
    }
    struct stat info {};
    fault = FileFault::unreadable;
    if (fstat(descriptor, &info) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        reason = "not a regular file";
    else if (info.st_size > limit) {
        fault = FileFault::tooLarge;
        reason = "larger than the " + inMiB(limit) + " a file may be";
    } else {
        size = static_cast<long>(info.st_size);
        fault = FileFault::none;
        return descriptor;
    }
    close(descriptor);
    return -1;
}

} // namespace

int openRegularFile(const std::string& path, bool writeable, long& size, std::string& reason) {
    FileFault fault = FileFault::none;
    return openRegular(path, writeable, maxFileBytes, size, fault, reason);
}

FileFault readWholeFile(const std::string& path, long limit, std::vector<std::uint8_t>& bytes,
                        std::string& reason) {
    long size = 0;
    FileFault fault = FileFault::none;
    int descriptor = openRegular(path, false, limit, size, fault, reason);
    if (descriptor < 0)
        return fault;
    // A file that grows while it is read is cut at the size it had when opened.
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t now = read(descriptor, bytes.data() + got, bytes.size() - got);
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0) {
            int readErrno = errno;
            close(descriptor);
            reason = std::strerror(readErrno);
            return FileFault::unreadable;
        }
        if (now == 0)
            break; // shrank since it was opened: keep what is there
        got += static_cast<std::size_t>(now);
    }
    bytes.resize(got);
    close(descriptor);
    return FileFault::none;
}

bool readFileUnrecorded(const std::string& path, std::vector<std::uint8_t>& bytes,
                        std::string& reason) {
    return readWholeFile(path, maxFileBytes, bytes, reason) == FileFault::none;
}

bool readFileRecorded(const std::string& path, std::vector<std::uint8_t>& bytes,
                      std::string& reason) {
    if (!readFileUnrecorded(path, bytes, reason))
        return false;
    noteFileLoaded(path, bytes.data(), bytes.size());
    return true;
}

bool nothingAt(const std::string& path) {
    struct stat info {};
    if (stat(normalisePath(path).c_str(), &info) == 0)
        return false;
    // ENOTDIR: a name that runs on through a file, as "a.txt/b" does.
    return errno == ENOENT || errno == ENOTDIR;
}

bool readInterfaceFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                       std::string& reason) {
    std::span<const std::uint8_t> carried = builtInFile(path);
    if (carried.empty() || !nothingAt(path))
        return readFileUnrecorded(path, bytes, reason);
    bytes.assign(carried.begin(), carried.end());
    return true;
}

void setLoadFailureReason(const std::string& reason) {
    lastLoadFailure = reason;
}

const std::string& loadFailureReason() {
    return lastLoadFailure;
}
