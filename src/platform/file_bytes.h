// Opening and reading files for the loaders, and the reason of the last failed load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Backslashes count as "/" on every system.
std::string normalisePath(const std::string& path);

// A descriptor for a regular file of at most maxFileBytes, or -1 with a
// reason. Never blocks: a FIFO, device, socket or folder is refused before
// anything is read from it.
int openRegularFile(const std::string& path, bool writeable, long& size, std::string& reason);

// What kept a file from being read: nothing at its path (no file, or a name
// that runs on through a file, as "a.txt/b" does), more bytes than allowed,
// or anything else (not a regular file, no permission, a read error).
enum class FileFault { none, missing, tooLarge, unreadable };

// The one read loop: the whole of the regular file at path, if it holds at
// most `limit` bytes; else the fault, and its reason in a few words. A file
// that grows while it is read is cut at the size it had when opened.
FileFault readWholeFile(const std::string& path, long limit, std::vector<std::uint8_t>& bytes,
                        std::string& reason);

// The whole of a regular file within maxFileBytes, noted in a recording or
// checked against a replay as a file the game loaded.
bool readFileRecorded(const std::string& path, std::vector<std::uint8_t>& bytes,
                      std::string& reason);

// The same, not noted: for what only decorates the window (its icon) and
// plays no part in the game, so a replay without a window never misses it.
bool readFileUnrecorded(const std::string& path, std::vector<std::uint8_t>& bytes,
                        std::string& reason);

// The interface's own art: the file at path when something is there (so a
// file put in resources/ re-skins the interface, and a broken one is named),
// else the copy the program carries (built_in_files.h). Not noted.
bool readInterfaceFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                       std::string& reason);

// Whether nothing at all is at path to open (no file or folder), as against
// something there that cannot be read: a level checker's "no such level".
bool nothingAt(const std::string& path);

// A read-only stream over bytes the caller keeps alive until closeFile: how
// the fuzzers feed the level and set list readers.
struct Stream;
Stream* openByteStream(const std::uint8_t* data, std::size_t size);

void setLoadFailureReason(const std::string& reason);
