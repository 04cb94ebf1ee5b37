/*
 * Follows a level from its files into the game: readSetList fills setList with names, loadLevel
 * reads the file of one name into grid and resets the state that belongs to a level, and
 * destroyBlock takes a block out again. The tests write small files through the fixture and then
 * look at the globals. Several of them load more than once, to show what is carried over from one
 * load to the next and what is not.
 */
#include "block_grid.h"
#include "frame_loop.h"
#include "game_fixture.h"
#include "level_files.h"
#include "start_up.h"

TEST_F(GameTest, SetListLinesAreNamesAsTheyStand) {
    struct Case {
        std::string bytes;
        std::vector<std::string> names;
    };
    // A line end closes a name, so a final one adds no empty name and a missing one loses nothing.
    // A blank line in between is a name of its own, and a trailing space stays part of its name.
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

TEST_F(GameTest, LevelNamesBecomeFileNamesWithNothingAddedOrRemoved) {
    writeSetList("a \n\n");
    writeLevel("a ", levelText({"1"}));
    writeLevel("", levelText({"11"}));
    startGame();
    EXPECT_EQ(blocksLeft, 1);
    loadLevel(1);
    EXPECT_EQ(blocksLeft, 2) << "an empty name reads resources/.txt";
}

TEST_F(GameTest, LevelFileLayoutsReadTheSameGrid) {
    std::string rows = levelText({"102", "", "000000000000000000000009"});
    std::string crlf, spaced, oneLine;
    for (char c : rows) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        spaced += c == '\n' ? std::string("\n") : std::string(1, c) + " \t";
        if (c != '\n')
            oneLine += c;
    }
    // Cells are filled in reading order and line ends count for nothing, which is why the text on
    // a single line gives the same grid. The doubled text holds 1536 cells, of which the first 768
    // are used.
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
        EXPECT_EQ(grid[2 * 24 + 23], 9);
    }
}

TEST_F(GameTest, ByteOrderMarkAndHighBytesAreBlocks) {
    writeSetList("l\n");
    // A cell is its byte less 48, the code of the digit 0, with the byte taken as unsigned: 0xEF
    // is 239 and gives 191, the colon gives 10 and A gives 17. As a signed char 0xEF would be
    // negative and be skipped as spacing. The literal is split because the digit 1 would otherwise
    // be read as part of the \xBF escape.
    writeLevel("l", "\xEF\xBB\xBF"
                    "1:A" +
                        std::string(800, '0'));
    readSetList();
    loadLevel(0);
    std::vector<int> start(grid, grid + 7);
    EXPECT_EQ(start, (std::vector<int>{191, 139, 143, 1, 10, 17, 0}));
    EXPECT_EQ(blocksLeft, 6);
}

TEST_F(GameTest, AShortLevelFileLeavesTheRestEmpty) {
    writeSetList("full\nshort\n");
    writeLevel("full", std::string(768, '1'));
    // The line end does not start a new row, so the third 1 lands in grid[2], not in grid[24].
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

TEST_F(GameTest, LoadLevelPutsThePerLevelStateBack) {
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
    // With two levels the valid indexes are 0 and 1, so 2 is the first one past the end.
    loadLevel(2);
    EXPECT_EQ(level, 0) << "past the end wraps to the first";
    EXPECT_EQ(blocksLeft, 1);
    ASSERT_EQ(balls.count(), 1);
    EXPECT_EQ(balls.item(0).stuck, 1);
    EXPECT_EQ(balls.item(0).x, 356.0f);
    EXPECT_EQ(balls.item(0).y, 692.0f);
    EXPECT_EQ(balls.item(0).xVel, 300.0f);
    EXPECT_EQ(balls.item(0).yVel, -300.0f);
    EXPECT_EQ(balls.item(0).magnitude, 300.0f);
    EXPECT_EQ(balls.item(0).xRelativeToPaddle, 56.0f);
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

TEST_F(GameTest, DestroyBlockReleasesTheCapsuleOfItsValue) {
    startWithLevels({levelText({"1"})});
    struct Case {
        int value;
        int power;
        const Image* image;
    };
    const Case cases[] = {{1, 0, nullptr},
                          {9, 0, nullptr},
                          {17, 0, nullptr},
                          {2, powerEnlarge, enlargeImage},
                          {3, powerCatch, catchImage},
                          {4, powerDuplicate, duplicateImage},
                          {5, powerSlow, slowImage},
                          {6, powerLaser, laserPowerImage},
                          {7, powerLife, lifePowerImage},
                          {8, powerSkip, skipPowerImage}};
    for (const Case& c : cases) {
        powerUps.clear();
        powerUps.append(PowerUp{1, 1, powerSkip, 0, 0, skipPowerImage});
        // The last cell, index 767. Its corner is at 23 x 32 = 736 and 31 x 16 = 496, which is
        // where the capsule must appear.
        grid[23 + 31 * 24] = c.value;
        blocksLeft = 5;
        destroyBlock(23, 31);
        EXPECT_EQ(grid[23 + 31 * 24], 0);
        EXPECT_EQ(blocksLeft, 4);
        // One capsule is in the list beforehand, so a released one must be added behind it as item
        // 1.
        ASSERT_EQ(powerUps.count(), c.power ? 2 : 1) << c.value;
        if (!c.power)
            continue;
        const PowerUp& capsule = powerUps.item(1);
        EXPECT_EQ(capsule.x, 736.0f);
        EXPECT_EQ(capsule.y, 496.0f);
        EXPECT_EQ(capsule.power, c.power);
        EXPECT_EQ(capsule.image, c.image);
        EXPECT_EQ(capsule.frame, 0);
        EXPECT_EQ(capsule.timer, 0.0f);
    }
    // The one sound is the start sound of the level load at the top.
    EXPECT_TRUE(scripted::sounds.size() == 1) << "destroying a block plays nothing itself";
}
