#include "level_files.h"

#include <new>

#include "game_lifetimes.h"
#include "game_state.h"
#include "sound_cues.h"

namespace {

const char* const setListPath = "resources/setlist.txt";

// A level is about 800 bytes and a set list a line per level: a text file
// far larger is not one of ours, and a set list of a million empty lines
// would take the machine's memory as names.
constexpr long maxGameTextBytes = 1024 * 1024;

} // namespace

Stream* openGameFile(const std::string& path) {
    // Read access only: a copy installed read-only, or in a system folder, must start.
    Stream* stream = openFile(path, 1, 0);
    if (!stream)
        throw PlatformError(path + ": " + loadFailureReason());
    if (stream->size > maxGameTextBytes) {
        closeFile(stream);
        throw PlatformError(path + ": larger than the 1 MiB a level or set list may be");
    }
    return stream;
}

void readSetListFrom(Stream* stream) {
    while (!endOfFile(stream))
        setList.append(readLine(stream));
}

void readSetList() {
    Stream* stream = openGameFile(setListPath);
    try {
        readSetListFrom(stream);
    } catch (const std::bad_alloc&) {
        closeFile(stream);
        throw PlatformError(std::string(setListPath) + ": out of memory");
    }
    closeFile(stream);
}

// Bytes below the digit 0 are spacing; every other byte is one cell. A file
// that ends early leaves the remaining cells empty instead of waiting forever.
void readLevelCells(Stream* stream) {
    int k = 0;
    while (k < gridCells) {
        if (endOfFile(stream)) {
            for (; k < gridCells; ++k)
                grid[k] = 0;
            break;
        }
        int byte = readByte(stream);
        if (byte < '0')
            continue;
        grid[k] = byte - '0';
        if (grid[k] > 0)
            ++blocksLeft;
        ++k;
    }
}

void loadLevel(int n) {
    if (n >= setList.count()) {
        level = 0;
        n = 0;
    }
    if (setList.count() == 0)
        throw PlatformError(std::string(setListPath) + ": names no level");
    resetLevelState();
    std::string path = "resources/" + setList.item(n) + ".txt";
    Stream* stream = openGameFile(path);
    readLevelCells(stream);
    closeFile(stream);
    serveBall();
    cueLevelStart();
    startDelay = serveDelaySeconds;
}
