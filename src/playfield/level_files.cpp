#include "playfield/level_files.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "lib/load_budgets.h"
#include "lib/module_state.h"
#include "lib/printable_text.h"
#include "platform/file_bytes.h"
#include "playfield/level_text.h"
#include "state/game_lifetimes.h"
#include "state/game_state.h"
#include "state/sound_cues.h"

namespace {

// Where the set list and its levels are opened, and the same folder as the
// user named it, for messages. The shipped set lies beside the program.
// clang-format off
#define LEVEL_FILES_STATE(X)                                                                       \
    X(std::string, levelFolder, run, "resources")                                                  \
    X(std::string, shownLevelFolder, run, "resources")                                             \
    X(const int*, levelInMemory, run, nullptr) /* gridCells cells, while the editor tries a level */
// clang-format on
BRICKFALL_MODULE_STATE(LEVEL_FILES_STATE)

GameFilePath inLevelFolder(const std::string& fileName) {
    auto join = [&](const std::string& folder) {
        return folder.empty() || folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
    };
    // Shown in messages: a level named by a line of megabytes is cut there.
    return {join(levelFolder), echoed(join(shownLevelFolder))};
}

} // namespace

void useLevelInMemory(const int* cells) {
    levelInMemory = cells;
}

void useLevelFolder(const std::string& folder, const std::string& shownAs) {
    levelFolder = folder;
    shownLevelFolder = shownAs;
}

GameFilePath setListFile() {
    return inLevelFolder("setlist.txt");
}

GameFilePath levelFile(const std::string& name) {
    // The name as the game opens it, '\' as '/', for every reader and
    // writer alike: a file the editor writes is the one --levels plays.
    return inLevelFolder(normalisePath(name) + ".txt");
}

Stream* openGameFile(const GameFilePath& path) {
    // Read access only: a copy installed read-only, or in a system folder, must start.
    Stream* stream = openFile(path.open, 1, 0);
    if (!stream)
        throw PlatformError(path.shown + ": " + loadFailureReason());
    if (stream->size > maxGameTextBytes) {
        closeFile(stream);
        throw PlatformError(path.shown + ": larger than the " + inMiB(maxGameTextBytes) +
                            " a level or set list may be");
    }
    return stream;
}

std::vector<std::string> setListNamesIn(Stream* stream) {
    std::vector<std::string> names;
    while (!endOfFile(stream))
        names.push_back(readLine(stream));
    return names;
}

void readSetListFrom(Stream* stream) {
    for (const std::string& name : setListNamesIn(stream))
        setList.append(name);
}

int countSetListLevels() {
    GameFilePath path = setListFile();
    Stream* stream = openGameFile(path);
    std::size_t count = 0;
    try {
        count = setListNamesIn(stream).size();
    } catch (const std::bad_alloc&) {
        closeFile(stream);
        throw PlatformError(path.shown + ": out of memory");
    }
    closeFile(stream);
    return static_cast<int>(count);
}

void readSetList() {
    GameFilePath path = setListFile();
    Stream* stream = openGameFile(path);
    try {
        readSetListFrom(stream);
    } catch (const std::bad_alloc&) {
        closeFile(stream);
        throw PlatformError(path.shown + ": out of memory");
    }
    closeFile(stream);
}

// Reads no byte past the last cell. A file that ends early leaves the
// remaining cells empty instead of waiting forever.
void readLevelCells(Stream* stream) {
    LevelText text;
    while (!text.gridFull() && !endOfFile(stream))
        readLevelByte(text, readByte(stream));
    std::copy(std::begin(text.cells), std::end(text.cells), grid);
    blocksLeft += text.blocks;
}

void loadLevel(int n) {
    if (n >= setList.count()) {
        level = 0;
        n = 0;
    }
    if (setList.count() == 0)
        throw PlatformError(setListFile().shown + ": names no level");
    resetLevelState();
    if (levelInMemory) {
        std::copy(levelInMemory, levelInMemory + gridCells, grid);
        blocksLeft += static_cast<int>(
            std::count_if(grid, grid + gridCells, [](int cell) { return cell > 0; }));
    } else {
        Stream* stream = openGameFile(levelFile(setList.item(n)));
        readLevelCells(stream);
        closeFile(stream);
    }
    serveBall();
    cueServe();
    startDelay = serveDelaySeconds;
}
