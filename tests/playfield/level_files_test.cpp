/*
 * Runs the game's level loading against real files in the fixture's folder and checks the names,
 * grid and block count that result. A case writes resources/setlist.txt and the level files it
 * names, then calls startGame, or readSetList followed by loadLevel with an index into that list.
 * The names, the grid and the rest of the game state are globals, so a test with several cases
 * calls resetGameState between them. Loads that must fail go through errorOf, whose text is
 * compared with the path and the reason.
 */
#include <filesystem>
#include <sys/stat.h>

#include "game/frame_loop.h"
#include "game/start_up.h"
#include "game_fixture.h"
#include "playfield/level_files.h"

namespace {

class LevelFilesTest : public GameTest {};

} // namespace

// A name is the line less its LF or CR LF, and the last line ending is optional. Nothing else is
// trimmed or skipped: "a\n\nb\n" gives three names, the middle one empty.
TEST_F(LevelFilesTest, SetListLinesAreNamesAsTheyStand) {
    struct Case {
        std::string bytes;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},       {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}}, {"a \nb\n", {"a ", "b"}},
    };
    for (const Case& c : cases) {
        resetGameState();
        writeSetList(c.bytes);
        readSetList();
        std::vector<std::string> names(setList.begin(), setList.end());
        EXPECT_EQ(names, c.names) << c.bytes;
    }
}

TEST_F(LevelFilesTest, LevelNamesBecomeFileNamesWithNothingAddedOrRemoved) {
    writeSetList("a \n\n");
    writeLevel("a ", levelText({"1"}));
    writeLevel("", levelText({"11"}));
    startGame();
    EXPECT_EQ(blocksLeft, 1);
    loadLevel(1);
    EXPECT_EQ(blocksLeft, 2) << "an empty name reads resources/.txt";
}

TEST_F(LevelFilesTest, LevelFileLayoutsReadTheSameGrid) {
    // The grid is 24 cells wide, so the 9 ends row 2 and belongs at cell 2 x 24 + 23 = 71. With
    // the 1 and 2 of row 0 that makes three blocks, whichever layout is read.
    std::string rows = levelText({"102", "", "000000000000000000000009"});
    std::string crlf, spaced, oneLine;
    for (char c : rows) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        spaced += c == '\n' ? std::string("\n") : std::string(1, c) + " \t";
        if (c != '\n')
            oneLine += c;
    }
    // oneLine finds the 9 in its place because the rows come padded to 24 characters: line breaks
    // play no part in placing a cell. rows + rows appends a second grid, and a count of 3 shows
    // that it is ignored.
    for (const std::string& bytes : {rows, crlf, spaced, oneLine, rows + rows}) {
        resetGameState();
        writeSetList("l\n");
        writeLevel("l", bytes);
        readSetList();
        loadLevel(0);
        EXPECT_EQ(blocksLeft, 3);
        EXPECT_EQ(grid[0], 1);
        EXPECT_EQ(grid[1], 0);
        EXPECT_EQ(grid[2], 2);
        EXPECT_EQ(grid[cellIndex(23, 2)], 9);
    }
}

TEST_F(LevelFilesTest, ByteOrderMarkAndHighBytesAreBlocks) {
    writeSetList("l\n");
    // A cell is its byte minus 48, the code of '0': 0xEF is 239 and gives 191, ':' is 58 and gives
    // 10. The literal is split after \xBF because a hex escape swallows the hex digits that
    // follow, and the 1 is one.
    writeLevel("l", "\xEF\xBB\xBF"
                    "1:A" +
                        std::string(800, '0'));
    readSetList();
    loadLevel(0);
    std::vector<int> start(grid, grid + 7);
    EXPECT_EQ(start, (std::vector<int>{191, 139, 143, 1, 10, 17, 0}));
    EXPECT_EQ(blocksLeft, 6);
}

TEST_F(LevelFilesTest, AShortLevelFileLeavesTheRestEmpty) {
    writeSetList("full\nshort\n");
    // 768 ones fill the 24 x 32 grid, so a cell the short file fails to clear would show up as 1.
    // "11\n1" holds three cells, since the line break takes none.
    writeLevel("full", std::string(768, '1'));
    writeLevel("short", "11\n1");
    readSetList();
    loadLevel(0);
    EXPECT_EQ(blocksLeft, 768);
    loadLevel(1);
    EXPECT_EQ(blocksLeft, 3);
    EXPECT_EQ(grid[2], 1);
    EXPECT_EQ(grid[3], 0);
    EXPECT_EQ(grid[767], 0) << "cells of the previous level are not left behind";
}

TEST_F(LevelFilesTest, LoadLevelPutsThePerLevelStateBack) {
    startWithLevels({levelText({"1"}), levelText({"11"})});
    lasers.append(Laser{10, 20});
    laserCooldown = 0.3f;
    powers = powerCatch | powerEnlarge;
    skipOpen = 1;
    paddleX = 500;
    paddleWidth = 100;
    enlargeTimer = 0.2f;
    powerUps.append(PowerUp{});
    addFreeBall(10, 10, 1, 1);
    lives = 5;
    loadLevel(2);
    EXPECT_EQ(level, 0) << "past the end wraps to the first";
    EXPECT_EQ(blocksLeft, 1);
    ASSERT_EQ(balls.count(), 1) << "the served ball alone";
    EXPECT_EQ(balls.item(0).stuck, 1);
    EXPECT_EQ(powerUps.count(), 0);
    EXPECT_EQ(powers, 0);
    EXPECT_EQ(skipOpen, 0);
    EXPECT_EQ(paddleX, 300.0f);
    EXPECT_EQ(paddleWidth, 64.0f);
    EXPECT_EQ(enlargeTimer, 0.0f) << "a growth under way ends with the level";
    EXPECT_EQ(startDelay, 2.5f);
    EXPECT_EQ(lasers.count(), 1) << "bolts fly on into the new level";
    EXPECT_EQ(laserCooldown, 0.3f);
    EXPECT_EQ(lives, 5);
}

TEST_F(LevelFilesTest, AMissingLevelFileOrAnEmptySetListEndsTheGame) {
    writeSetList("one\ntwo\n");
    writeLevel("one", "");
    startGame(); // level "one" is an empty file: no block, so the next frame goes on to "two"
    EXPECT_EQ(errorOf([] { runFrame(); }), "resources/two.txt: No such file or directory");

    resetGameState();
    writeSetList("");
    EXPECT_EQ(errorOf(startGame), "resources/setlist.txt: names no level")
        << "an empty set list is named, not left to the list's index error";
}

TEST_F(LevelFilesTest, HostileSetListsAndLevelsEndTheGameNamingTheFile) {
    namespace fs = std::filesystem;
    fs::path resources = folder / "resources";
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& resources);
        const char* error;
    };
    // Each case starts from a good set list naming a good level, then spoils one file.
    const Case cases[] = {
        {"set list linked to an endless device",
         [](const fs::path& r) {
             fs::remove(r / "setlist.txt");
             fs::create_symlink("/dev/zero", r / "setlist.txt");
         },
         "resources/setlist.txt: not a regular file"},
        {"set list over the budget",
         [](const fs::path& r) { fs::resize_file(r / "setlist.txt", 1024 * 1024 + 1); },
         "resources/setlist.txt: larger than the 1 MiB a level or set list may be"},
        {"level that is a folder",
         [](const fs::path& r) {
             fs::remove(r / "one.txt");
             fs::create_directory(r / "one.txt");
         },
         "resources/one.txt: not a regular file"},
        {"level that is a FIFO",
         [](const fs::path& r) {
             fs::remove(r / "one.txt");
             // Opening a FIFO to read normally waits for a writer, and none comes here, so a
             // loader that simply opened it would hang.
             mkfifo((r / "one.txt").c_str(), 0644);
         },
         "resources/one.txt: not a regular file"},
        {"level linked to an endless device",
         [](const fs::path& r) {
             fs::remove(r / "one.txt");
             fs::create_symlink("/dev/urandom", r / "one.txt");
         },
         "resources/one.txt: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState();
        // Delete what the last case left before writing: a write through a leftover link would
        // reach the device, and opening a leftover FIFO to write waits for a reader. Both calls
        // remove a link itself, not its target.
        fs::remove_all(resources / "one.txt");
        fs::remove(resources / "setlist.txt");
        writeSetList("one\n");
        writeLevel("one", levelText({"1"}));
        c.prepare(resources);
        EXPECT_EQ(errorOf(startGame), c.error);
    }
}

TEST_F(LevelFilesTest, ALevelOfRandomBytesOrASetListOfGarbageIsReadAsItStands) {
    std::string noise;
    std::uint32_t state = 12345;
    for (int i = 0; i < 5000; ++i) {
        // The fixed seed gives the same noise in each run; the 32-bit state wraps and its top byte
        // is taken. Bytes below 48 are skipped and 48 is an empty cell, so about 207 of 208 cells
        // are blocks, some 764 of 768. The 600 below is a loose floor.
        state = state * 1664525u + 1013904223u;
        noise.push_back(static_cast<char>(state >> 24));
    }
    writeLevel("noise", noise);
    writeSetList("noise\n");
    startGame();
    int cellsAboveZero = 0;
    for (int cell : grid)
        cellsAboveZero += cell > 0;
    EXPECT_EQ(blocksLeft, cellsAboveZero) << "every byte from the digit 0 up is a cell";
    EXPECT_GT(blocksLeft, 600);
    for (int i = 0; i < 600; ++i)
        frame();

    resetGameState();
    writeSetList(std::string("\x1b[2J\x01garbage\xff\n", 14) + std::string(10000, 'n') + "\n");
    EXPECT_EQ(errorOf(startGame),
              std::string("resources/\x1b[2J\x01garbage\xff.txt: No such file or directory"));

    resetGameState();
    // The echoed path comes to 160 characters: 10 for resources/, 68 letters, three dots, 75
    // letters and 4 for .txt.
    writeSetList(std::string(10000, 'a') + "\n");
    // The name is echoed cut in its middle: a line of a sane length.
    EXPECT_EQ(errorOf(startGame), "resources/" + std::string(68, 'a') + "..." +
                                      std::string(75, 'a') + ".txt: File name too long");
}

TEST_F(LevelFilesTest, TheGameOpensItsFilesWithoutAskingToWrite) {
    writeLevel("one", levelText({"1"}));
    writeSetList("one\n");
    std::filesystem::permissions(folder / "resources" / "one.txt",
                                 std::filesystem::perms::owner_read);
    std::filesystem::permissions(folder / "resources" / "setlist.txt",
                                 std::filesystem::perms::owner_read);
    EXPECT_NO_THROW(startGame());
    EXPECT_EQ(blocksLeft, 1);
}
