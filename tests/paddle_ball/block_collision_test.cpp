/*
 * Checks which block a ball breaks, which velocity component turns round, and what happens to the
 * sound, the block count and any capsule. Tests put blocks into an emptied grid and call
 * collideBlocks for one ball, or go through updateBalls or whole frames. The grid has 24 columns
 * and 32 rows of cells 32 by 16 pixels, and the ball is 8 by 8.
 */
#include "game_fixture.h"
#include "paddle_ball/ball_motion.h"
#include "paddle_ball/block_collision.h"

namespace {

class BlockCollisionTest : public GameTest {
  protected:
    // Starting a level sets up the game state; its block is then removed so that a test meets only
    // the blocks it places. A deltaTime of 0 keeps balls where they are put, even through
    // updateBalls.
    void SetUp() override {
        GameTest::SetUp();
        startWithLevels({levelText({"1"})});
        clearPlayfield();
        deltaTime = 0;
    }
    void clearPlayfield() {
        for (int& cell : grid)
            cell = 0;
        blocksLeft = 0;
        balls.clear();
        powerUps.clear();
        scripted::sounds.clear();
    }
    // The grid and blocksLeft have to change together, since breaking a block lowers the count.
    // Filling a cell that is already occupied would count it twice.
    void putBlock(int column, int row, int value = 1) {
        grid[cellIndex(column, row)] = value;
        ++blocksLeft;
    }
};

} // namespace

// At x 90 the ball spans 90 to 98 and so touches columns 2 and 3. At x 760 its right edge is 768,
// column 24, whose index in row 3 would be 3 * 24 + 24 = 96, the same as column 0 of row 4.
TEST_F(BlockCollisionTest, OneBlockPerBallChosenLeftColumnFirstAndTheFaceByOverlap) {
    struct Case {
        const char* name;
        float x, y;
        std::vector<std::pair<int, int>> blocks;
        std::pair<int, int> expectBroken; // (-1, -1) for none
        bool expectXReversed;
    };
    const Case cases[] = {
        {"tie reverses yVel", 100, 50, {{3, 3}}, {3, 3}, false},
        {"shallow side hit", 90, 50, {{3, 3}}, {3, 3}, true},
        {"left column first", 90, 50, {{2, 3}, {3, 3}}, {2, 3}, true},
        {"H of zero", 24.5f, 50, {{1, 3}}, {1, 3}, true},
        {"shallow vertical", 120.9f, 60.5f, {{3, 3}}, {3, 3}, false},
        {"right wall: column 23 is hit", 760, 50, {{23, 3}}, {23, 3}, false},
        // Column 24 of row 3 would be read as cell (0, 4).
        {"right wall: column 24 is never read", 760, 50, {{0, 4}}, {-1, -1}, false},
        {"below the grid", 100, 512, {{3, 31}}, {-1, -1}, false},
        {"empty cells", 100, 50, {{5, 3}}, {-1, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearPlayfield();
        for (auto [column, row] : c.blocks)
            putBlock(column, row);
        int before = blocksLeft;
        Ball& ball = addFreeBall(c.x, c.y, 100, -200);
        collideBlocks(ball);
        bool broke = c.expectBroken.first >= 0;
        EXPECT_EQ(blocksLeft, before - (broke ? 1 : 0));
        if (broke) {
            EXPECT_EQ(grid[cellIndex(c.expectBroken.first, c.expectBroken.second)], 0);
        }
        // At most one component turns: x for a side hit, y for a top or bottom hit or a tie. The
        // two speeds differ in size, so a mix-up would show.
        EXPECT_EQ(ball.xVel, broke && c.expectXReversed ? -100.0f : 100.0f);
        EXPECT_EQ(ball.yVel, broke && !c.expectXReversed ? 200.0f : -200.0f);
        EXPECT_EQ(playsOf(blockSound), broke ? 1 : 0);
        EXPECT_EQ(ball.x, c.x) << "the ball is not moved";
    }
}

// A result of 1 means a side hit, chosen only when the horizontal overlap H is strictly smaller
// than the vertical overlap V. For x 90 against a block at 96, H is 90 + 8 - 96 = 2.
TEST_F(BlockCollisionTest, HitSidePlaysTheBlockSoundAndComparesTheOverlaps) {
    EXPECT_EQ(hitSide(100, 50, 96, 48), -1); // H 8, V 8: a tie reverses yVel
    EXPECT_EQ(hitSide(90, 50, 96, 48), 1);   // H 2, V 8
    EXPECT_EQ(hitSide(24, 50, 32, 48), 1);   // H 0, V 8
    EXPECT_EQ(hitSide(120, 60, 96, 48), -1); // H 8, V 4
    EXPECT_EQ(playsOf(blockSound), 4);
    EXPECT_EQ(scripted::sounds.back().channel, blockChannel);
    EXPECT_EQ(faceMet(90, 50, 96, 48), 1);
    EXPECT_EQ(playsOf(blockSound), 4) << "faceMet itself plays nothing";
}

TEST_F(BlockCollisionTest, TheBottomEdgesRowIsSampledWhenTheTopRowGivesNoHit) {
    putBlock(3, 3);
    // Its bottom edge is at 40 + 8 = 48, just on the first pixel of row 3, while row 2 is empty.
    // The vertical overlap is 0, so yVel turns.
    Ball& falling = addFreeBall(100, 40, 0, 300); // top row 2, bottom row 3
    collideBlocks(falling);
    EXPECT_EQ(grid[cellIndex(3, 3)], 0) << "a ball coming down breaks the block it meets";
    EXPECT_EQ(falling.yVel, -300.0f);

    putBlock(3, 2);
    putBlock(3, 3);
    Ball& second = addFreeBall(100, 40, 0, 300);
    collideBlocks(second);
    EXPECT_EQ(grid[cellIndex(3, 2)], 0) << "the top row comes first";
    EXPECT_EQ(grid[cellIndex(3, 3)], 1) << "still one block per ball per frame";

    Ball& lowest = addFreeBall(100, 500, 0, 300); // top row 31, bottom row 32: outside
    collideBlocks(lowest);
    EXPECT_EQ(lowest.yVel, 300.0f);
}

TEST_F(BlockCollisionTest, ACapsuleBlockReleasesItsCapsuleBeforeTheSound) {
    // The cell's value decides what comes out: 7 releases a powerLife capsule, while the 1 used
    // elsewhere is a plain block.
    putBlock(3, 3, 7);
    Ball& ball = addFreeBall(100, 50, 0, -300);
    collideBlocks(ball);
    ASSERT_EQ(powerUps.count(), 1);
    EXPECT_EQ(powerUps.item(0).power, powerLife);
    EXPECT_EQ(playsOf(blockSound), 1);
    EXPECT_EQ(playsOf(lifeSound), 0) << "the capsule plays nothing until caught";
}

// The first ball covers column 3 alone. The second spans 120 to 128, so once (3, 3) is gone its
// right edge still finds column 4. This relies on each ball's collision being finished before the
// next ball's turn.
TEST_F(BlockCollisionTest, TwoBallsInOneCellBreakOneBlockEach) {
    putBlock(3, 3);
    putBlock(4, 3);
    addFreeBall(100, 50, 100, -100);
    addFreeBall(120, 50, 100, -100); // columns 3 and 4
    updateBalls();
    EXPECT_EQ(blocksLeft, 0) << "the second finds (3, 3) empty and breaks (4, 3)";
    EXPECT_EQ(playsOf(blockSound), 2);
}

TEST_F(BlockCollisionTest, StuckBallsNeverBreakBlocks) {
    // A served ball carries a velocity for its release: held, it must not use it.
    for (int row = 16; row < 32; ++row)
        for (int column = 0; column < 24; ++column)
            putBlock(column, row);
    int before = blocksLeft;
    serveBall();
    skipServePause(); // held on the still paddle
    // The target runs from 0 to 720, past 704, where a 64-pixel paddle stops at the right wall.
    for (int i = 0; i <= 40; ++i) {
        scripted::steeringX = i * 18; // then carried across the whole window
        frame();
    }
    EXPECT_EQ(blocksLeft, before);
    EXPECT_EQ(playsOf(blockSound), 0);
    // The ball must still be there and held, or the unbroken blocks would prove nothing.
    ASSERT_EQ(balls.count(), 1);
    EXPECT_EQ(balls.item(0).stuck, 1);
    EXPECT_EQ(balls.item(0).y, 692.0f);
}
