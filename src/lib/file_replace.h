// Replacing a file the player keeps (settings, a level) so that no moment
// of a crash, a kill or a full disk leaves half of it.
#pragma once

#include <string>
#include <sys/types.h>

// Writes `bytes` to a temporary file beside `path`, flushes it to disk,
// renames it over `path`, then flushes the folder, so that `path` holds
// either the old bytes or the new ones, whole. Missing folders on the way are
// made with `folderMode` (less the umask); a new file gets the same less
// execute, a replaced one keeps its mode. "" on success; otherwise the
// reason in a few words, the old file as it was and no temporary left.
std::string replaceFileAtomically(const std::string& path, const std::string& bytes,
                                  mode_t folderMode);

// For the tests: called with the temporary's path once it is written and
// flushed, just before the rename (a test kills the process there).
extern void (*beforeFileRenamed)(const std::string& temporary);
