// The file system as the program, the editor and the settings use it: what
// is at a path, what a folder holds, making, removing and renaming, and
// replacing a file the player keeps so that no crash leaves half of it.
// With the loaders' reads (file_bytes.h, platform.h's streams) and the
// recording's writes (replay/), this is the one place that calls the system
// on files.
#pragma once

#include <string>
#include <vector>

// ---- paths --------------------------------------------------------------

// `path` as a whole path: as it is when absolute, else under the working
// folder. Throws when the system cannot say where the working folder is.
std::string absolutePath(const std::string& path);
// The whole path with ".", ".." and links resolved as far as the folders
// exist; "" when the system cannot say.
std::string canonicalPath(const std::string& path);
// The folder that holds `path`: "." for a bare name, "/" for one at the root.
std::string folderOf(const std::string& path);
// The last name in `path`; "" when it ends in '/'.
std::string fileNameOf(const std::string& path);

// ---- what is there ------------------------------------------------------

// Each follows a link to what it names; false when the system cannot look.
bool fileExists(const std::string& path); // a file, a folder or anything else
bool isFolder(const std::string& path);
bool isRegularFile(const std::string& path);
// Something is there with no write permission bit for anyone: the game then
// writes nothing to it, whoever runs the game (the superuser too).
bool isReadOnly(const std::string& path);
// The names in `folder`, "." and ".." left out, in no order; as many as
// could be read before an error.
std::vector<std::string> listFolder(const std::string& folder);

// ---- changing what is there ---------------------------------------------

// Makes each missing folder on the way to `folder`, and `folder`, with `mode`
// less the umask. Something already at a name is left as it is, for the next
// step to find out what it is. "" when done; otherwise the system's reason,
// and in `failedAt` the folder that could not be made.
std::string makeFolders(const std::string& folder, unsigned mode, std::string& failedAt);
// The file at `path` gone (a link itself, not what it names; never a
// folder); false when nothing was there or it stays.
bool removeFile(const std::string& path);
// `from` takes the name `to` in one step, replacing what was there; "" or the
// system's reason.
std::string renameFile(const std::string& from, const std::string& to);
// The folder's own record flushed to disk, so that a rename in it survives a
// power cut; "" or the system's reason. A file system that has nothing to
// flush for a folder counts as done.
std::string flushFolder(const std::string& folder);

// A write past the user's file-size limit (ulimit -f) fails with "File too
// large", said like a full disk, instead of the system ending the program
// with every unsaved edit. Called once, first thing in main.
void makeOverLimitWritesFail();

// Writes `bytes` to a temporary file beside `path`, flushes it to disk,
// renames it over `path`, then flushes the folder, so that `path` holds
// either the old bytes or the new ones, whole. Missing folders on the way are
// made with `folderMode` (less the umask); a new file gets the same less
// execute, a replaced one keeps its mode. The temporaries that writes killed
// in their middle left in that folder go first (removeLeftTemporaries). A
// link at `path` stays a link: the
// file it leads to is the one replaced (a settings file kept in a dotfiles
// folder goes on tracking it). "" on success; otherwise the reason in a few
// words, the old file as it was and no temporary left.
std::string replaceFileAtomically(const std::string& path, const std::string& bytes,
                                  unsigned folderMode);

// ---- the program's own temporaries ---------------------------------------

// The mkostemp template of a temporary this process writes beside `path`:
// `path` + ".brickfall-tmp-" + the process's id + "-XXXXXX". No file of the
// user's has such a name, and the id says whose it is.
std::string temporaryTemplate(const std::string& path);
// Removes the temporaries in `folder` that a copy of the program killed in
// the middle of a write left, and only those: files named by
// temporaryTemplate whose process is no longer running. Returns how many.
int removeLeftTemporaries(const std::string& folder);

// ---- one writer a folder at a time ---------------------------------------

enum class LockTaken {
    taken,       // `lock` holds the folder
    busy,        // another process held it through the whole wait
    unavailable, // no lock file could be made (no folder, a read-only one): `why` says
};

// A lock on a folder the program writes, taken on a file of its own in it
// (folderLockName), so that two copies of the program never interleave their
// reading, merging and writing of one folder. The system lets it go when the
// process ends, however it ends: no stale lock is ever left to clear.
class FolderLock {
  public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

    bool held() const { return descriptor >= 0; }
    void release();

  private:
    friend LockTaken lockFolder(const std::string&, int, FolderLock&, std::string&);
    int descriptor = -1;
};

constexpr const char* folderLockName = ".brickfall-lock";

// Takes the lock of `folder`, waiting up to `waitMilliseconds` (0: one try)
// while another process holds it.
LockTaken lockFolder(const std::string& folder, int waitMilliseconds, FolderLock& lock,
                     std::string& why);

// For the tests: called with the temporary's path once it is written and
// flushed, just before the rename (a test kills the process there).
extern void (*beforeFileRenamed)(const std::string& temporary);
