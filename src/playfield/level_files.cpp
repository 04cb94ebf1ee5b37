#include "level_files.h"

#include "game_state.h"
#include "sound_cues.h"

Stream* openGameFile(const std::string& path) {
    // Read access only: a copy installed read-only, or in a system folder, must start.
    Stream* stream = openFile(path, 1, 0);
    if (!stream)
        throw PlatformError(path + ": " + loadFailureReason());
    return stream;
}

void readSetList() {
    Stream* stream = openGameFile("resources/setlist.txt");
    while (!endOfFile(stream))
        setList.append(readLine(stream));
    closeFile(stream);
}

namespace {

// Bytes below the digit 0 are spacing; every other byte is one cell. A file
// that ends early leaves the remaining cells empty instead of waiting forever.
void readCells(Stream* stream) {
    int k = 0;
    while (k < gridCells) {
        if (endOfFile(stream)) {
            for (; k < gridCells; ++k)
                grid[k] = 0;
            break;
        }
        int byte = readByte(stream);
        if (byte < 48)
            continue;
        grid[k] = byte - 48;
        if (grid[k] > 0)
            ++blocksLeft;
        ++k;
    }
}

} // namespace

void loadLevel(int n) {
    if (n >= setList.count()) {
        level = 0;
        n = 0;
    }
    blocksLeft = 0;
    std::string path = "resources/" + setList.item(n) + ".txt";
    Stream* stream = openGameFile(path);
    readCells(stream);
    closeFile(stream);

    powers = 0;
    powerUps.clear();
    balls.clear();
    serveBall();
    cueLevelStart();
    paddleX = 300;
    paddleWidth = normalPaddleWidth;
    enlargeTimer = 0; // a growth under way would otherwise widen the new level's paddle unseen
    startDelay = serveDelaySeconds;
    skipOpen = 0;
}
