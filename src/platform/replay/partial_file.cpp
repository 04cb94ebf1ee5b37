#include "platform/replay/partial_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int mostKeptAside = 999; // PATH.partial.1 to .999; past that the folder wants tidying
constexpr int mostAttempts = 8;    // each one a name that moved between its open and its lock

// Without waiting and only as a regular file: a FIFO or a device at the name
// is refused, never written into or waited on, and a link is not followed.
// `created` says whether this call made the file.
int openForWriting(const std::string& partial, bool& created) {
    const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
    created = true;
    int descriptor = open(partial.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0 && errno == EEXIST) {
        created = false;
        descriptor = open(partial.c_str(), flags);
    }
    return descriptor;
}

// Whether the name still leads to the file open at `descriptor`: a copy
// that finished just before the lock was taken has given its file the
// recording's name, and a file that is no longer at PATH.partial is none of
// this recording's business.
bool stillAt(const std::string& partial, int descriptor) {
    struct stat atName {};
    struct stat opened {};
    return lstat(partial.c_str(), &atName) == 0 && fstat(descriptor, &opened) == 0 &&
           atName.st_dev == opened.st_dev && atName.st_ino == opened.st_ino;
}

// The cut recording at PATH.partial moved to the first free PATH.partial.N;
// its new name, or "" with the reason. Only the copy holding the file's lock
// moves it, so two copies never race for a number.
std::string keepAside(const std::string& partial, std::string& why) {
    for (int number = 1; number <= mostKeptAside; ++number) {
        std::string aside = partial + "." + std::to_string(number);
        struct stat taken {};
        if (lstat(aside.c_str(), &taken) == 0 || errno != ENOENT)
            continue;
        if (std::rename(partial.c_str(), aside.c_str()) == 0)
            return aside;
        why = "the cut recording of an earlier game at " + partial +
              " cannot be moved aside: " + std::strerror(errno);
        return "";
    }
    why = partial + ".1 to ." + std::to_string(mostKeptAside) +
          " all hold cut recordings of earlier games";
    return "";
}

} // namespace

bool lockAsTheOnlyRecorder(int descriptor) {
    int locked = 0;
    do
        locked = flock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    return locked == 0 || errno != EWOULDBLOCK;
}

PartialFile openPartialFile(const std::string& partial, std::string& why) {
    PartialFile file;
    why.clear();
    for (int attempt = 0; attempt < mostAttempts && why.empty(); ++attempt) {
        bool created = false;
        int descriptor = openForWriting(partial, created);
        if (descriptor < 0) {
            if (created || errno != ENOENT) // else gone between the two opens: again
                why = std::strerror(errno);
            continue;
        }
        struct stat info {};
        if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
            why = "not a regular file";
        else if (!lockAsTheOnlyRecorder(descriptor))
            why = "another copy of the game is recording to it";
        else if (!stillAt(partial, descriptor) || fstat(descriptor, &info) != 0) {
            // moved on: the next attempt opens what is at the name now
        } else if (info.st_size == 0) {
            file.descriptor = descriptor;
            file.created = created;
            return file;
        } else {
            std::string aside = keepAside(partial, why);
            if (!aside.empty())
                file.keptAside = aside;
        }
        close(descriptor);
    }
    if (why.empty())
        why = "its name was taken and let go again " + std::to_string(mostAttempts) + " times";
    // Another copy took the name after the cut recording was moved: the
    // name is that copy's now, so the cut one stays where it went.
    if (!file.keptAside.empty())
        why += "; the cut recording of an earlier game that was there is kept as " + file.keptAside;
    return file;
}

void givePartialFileBack(const std::string& partial, PartialFile& file) {
    if (file.descriptor < 0)
        return;
    // While the lock is held, so no copy starting now takes the name meanwhile.
    if (!file.keptAside.empty())
        std::rename(file.keptAside.c_str(), partial.c_str()); // over this one's own, in one step
    else if (file.created)
        unlink(partial.c_str());
    else if (ftruncate(file.descriptor, 0) != 0) {
        // it was there, empty; a header left in it is kept aside by the next recording
    }
    close(file.descriptor);
    file.descriptor = -1;
}
