/*
 * Destroys one block for each value listed and checks the emptied cell, the count of blocks left
 * and the capsule released, if there is one.
 */
#include "game_fixture.h"
#include "playfield/block_grid.h"

namespace {

class BlockGridTest : public GameTest {};

} // namespace

TEST_F(BlockGridTest, DestroyBlockReleasesTheCapsuleOfItsValue) {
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
        // A capsule already in the list shows that the new one goes after it, at index 1, and that
        // a block without a capsule leaves the list alone.
        powerUps.append(PowerUp{1, 1, powerSkip, 0, 0, skipPowerImage});
        // Column 23, row 31 is the last cell of the grid; its corner, where the capsule must
        // start, is at 23 * 32 = 736 and 31 * 16 = 496.
        grid[cellIndex(23, 31)] = c.value;
        blocksLeft = 5;
        destroyBlock(23, 31);
        EXPECT_EQ(grid[cellIndex(23, 31)], 0);
        EXPECT_EQ(blocksLeft, 4);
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
    // Ten blocks are gone by now, so a sound for each would make the count at least ten.
    EXPECT_TRUE(scripted::sounds.size() == 1) << "destroying a block plays nothing itself";
}
