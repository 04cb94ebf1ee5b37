#include "file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "built_in_files.h"
#include "load_budgets.h"
#include "platform.h"
#include "recording.h"

namespace {

std::string lastLoadFailure;

bool refuse(std::string& reason, const std::string& why) {
    reason = why;
    return false;
}

} // namespace

std::string normalisePath(const std::string& path) {
    std::string normalised = path;
    for (char& c : normalised)
        if (c == '\\')
            c = '/';
    return normalised;
}

int openRegularFile(const std::string& path, bool writeable, long& size, std::string& reason) {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever.
    int flags = (writeable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    int descriptor = open(normalisePath(path).c_str(), flags);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (fstat(descriptor, &info) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        reason = "not a regular file";
    else if (info.st_size > maxFileBytes)
        reason = "larger than the " + inMiB(maxFileBytes) + " a file may be";
    else {
        size = static_cast<long>(info.st_size);
        return descriptor;
    }
    close(descriptor);
    return -1;
}

bool readFileUnrecorded(const std::string& path, std::vector<std::uint8_t>& bytes,
                        std::string& reason) {
    long size = 0;
    int descriptor = openRegularFile(path, false, size, reason);
    if (descriptor < 0)
        return false;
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
            return refuse(reason, std::strerror(readErrno));
        }
        if (now == 0)
            break; // shrank since it was opened: keep what is there
        got += static_cast<std::size_t>(now);
    }
    bytes.resize(got);
    close(descriptor);
    return true;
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
