// FolderLock: one writer a folder at a time, between copies of the program.
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "platform/files.h"

FolderLock::FolderLock(FolderLock&& other) noexcept : descriptor(other.descriptor) {
    other.descriptor = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        descriptor = other.descriptor;
        other.descriptor = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (descriptor >= 0)
        close(descriptor); // closing the last descriptor lets the lock go
    descriptor = -1;
}

LockTaken lockFolder(const std::string& folder, int waitMilliseconds, FolderLock& lock,
                     std::string& why) {
    lock.release();
    // The lock file stays: removing it would let a third copy lock a new file
    // while a second still holds the old one. O_NOFOLLOW: a link planted at
    // its name is refused, never followed to be created elsewhere.
    std::string path = folder + "/" + folderLockName;
    int descriptor =
        open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (descriptor < 0) {
        why = std::strerror(errno);
        return LockTaken::unavailable;
    }
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
    // flock, not fcntl's locks: a process holding one never loses it by
    // closing another descriptor of the same file.
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        int code = errno;
        if (code == EINTR)
            continue;
        if (code != EWOULDBLOCK) {
            why = std::strerror(code);
            close(descriptor);
            return LockTaken::unavailable;
        }
        if (Clock::now() >= deadline) {
            close(descriptor);
            why = "another copy of brickfall is writing it";
            return LockTaken::busy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    lock.descriptor = descriptor;
    why.clear();
    return LockTaken::taken;
}
