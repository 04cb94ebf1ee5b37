#include "game_fixture.h"
#include "powerups/lasers.h"

namespace {

class LasersTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        startWithLevels({levelText({"1"}), levelText({"1"})});
        skipServePause();
        for (int& cell : grid)
            cell = 0;
        blocksLeft = 100; // keeps the level from ending while these tests break blocks
        powers = powerLaser;
        scripted::sounds.clear();
    }
    void putBlock(int column, int row, int value = 1) { grid[cellIndex(column, row)] = value; }
    bool blockAt(int column, int row) { return grid[cellIndex(column, row)] > 0; }
};

} // namespace

TEST_F(LasersTest, APairStartsAtThePaddlesEnds) {
    struct Case {
        float paddle, width, expectLeft, expectRight;
    };
    const Case cases[] = {{0, 64, 0, 56}, {704, 64, 704, 760}, {640, 128, 640, 760}};
    for (const Case& c : cases) {
        lasers.clear();
        paddleX = c.paddle;
        paddleWidth = c.width;
        fireLasers();
        ASSERT_EQ(lasers.count(), 2);
        EXPECT_EQ(lasers.item(0).x, c.expectLeft);
        EXPECT_EQ(lasers.item(1).x, c.expectRight);
        EXPECT_EQ(lasers.item(0).y, 692.0f);
        EXPECT_EQ(laserCooldown, 0.5f);
    }
    EXPECT_EQ(playsOf(laserSound), 3);
    EXPECT_EQ(scripted::sounds.back().channel, laserChannel);
}

TEST_F(LasersTest, TheCooldownAllowsOnePairPerHalfSecondAndQueuesNoShot) {
    scripted::steeringX = 300;
    scripted::pendingButtonHits[leftButton] = 1;
    frame(110);
    EXPECT_EQ(lasers.count(), 2);
    int shotsAt = 0;
    for (int i = 1; i <= 40; ++i) {
        scripted::pendingButtonHits[leftButton] = 1; // clicking every frame
        frame(16);
        if (lasers.count() > 2 && shotsAt == 0)
            shotsAt = i;
    }
    // The cooldown is counted down after the click test of each frame, so the
    // firing frame's own 110 ms counts: it runs out in frame 25 (0.11 + 25 x
    // 0.016 s), whose click came first, and the next pair comes in frame 26.
    // Counted before the click test it would first fire in frame 32.
    EXPECT_EQ(shotsAt, 26);

    lasers.clear();
    laserCooldown = 0.3f;
    scripted::pendingButtonHits[leftButton] = 1;
    frame(16);
    frame(400);
    EXPECT_EQ(lasers.count(), 0) << "a click during the cooldown is not kept for later";
}

TEST_F(LasersTest, TheCooldownRunsOnThroughALostBall) {
    laserCooldown = 0.3f;
    balls.clear();
    addFreeBall(600, 767, 0, 300);
    frame(16);
    ASSERT_EQ(deathTimer, 2.0f);
    EXPECT_FLOAT_EQ(laserCooldown, 0.284f) << "the lost ball does not reset it";
    frame(100);
    EXPECT_FLOAT_EQ(laserCooldown, 0.184f) << "it counts down in the death pause too";
}

TEST_F(LasersTest, ClicksFireNothingWithoutTheLaserBit) {
    powers = powerCatch;
    scripted::pendingButtonHits[leftButton] = 1;
    frame();
    EXPECT_EQ(lasers.count(), 0);
    EXPECT_EQ(playsOf(laserSound), 0);
}

TEST_F(LasersTest, ABoltBreaksItsLeftColumnFirstAndOnlyOneBlock) {
    putBlock(3, 10);
    putBlock(4, 10);
    lasers.append(
        Laser{120, 160}); // columns 3 and 4; after 0.016 s its row is trunc(163.2 / 16) = 10
    deltaTime = 0.016f;
    updateLasers();
    EXPECT_FALSE(blockAt(3, 10));
    EXPECT_TRUE(blockAt(4, 10));
    EXPECT_EQ(lasers.count(), 0);
    EXPECT_TRUE(scripted::sounds.empty()) << "bolt hits are silent";
}

TEST_F(LasersTest, TheBoltBehindAHittingOneDoesNotMoveThatFrame) {
    putBlock(0, 10);
    lasers.append(Laser{0, 160});
    lasers.append(Laser{300, 400});
    deltaTime = 0.016f;
    updateLasers();
    ASSERT_EQ(lasers.count(), 1);
    EXPECT_EQ(lasers.item(0).y, 400.0f);
    updateLasers();
    EXPECT_FLOAT_EQ(lasers.item(0).y, 395.2f);
}

TEST_F(LasersTest, ABoltLeavingTheTopStillTestsRowZero) {
    putBlock(5, 0);
    lasers.append(Laser{160, 2}); // y becomes -2.8: removed, and row 0 still tested
    lasers.append(Laser{300, 300});
    deltaTime = 0.016f;
    updateLasers();
    EXPECT_FALSE(blockAt(5, 0));
    ASSERT_EQ(lasers.count(), 1);
    EXPECT_EQ(lasers.item(0).y, 300.0f) << "the removal ended the walk";

    lasers.clear();
    lasers.append(Laser{400, 2}); // meets nothing: removed as it passes the top
    updateLasers();
    EXPECT_EQ(lasers.count(), 0);
}

// Only a bolt whose top is above the window's top edge has left it.
TEST_F(LasersTest, ABoltWhoseTopIsExactlyAtZeroIsStillInFlight) {
    lasers.append(Laser{400, 150}); // after 0.5 s at 300 pixels a second: exactly 0
    lasers.append(Laser{300, 400});
    deltaTime = 0.5f;
    updateLasers();
    ASSERT_EQ(lasers.count(), 2);
    EXPECT_EQ(lasers.item(0).y, 0.0f);
    EXPECT_EQ(lasers.item(1).y, 250.0f) << "the walk went on to the bolt behind it";

    deltaTime = 0.016f;
    updateLasers();
    EXPECT_EQ(lasers.count(), 1) << "it leaves in the frame its top goes below 0";
}

TEST_F(LasersTest, BoltsOutsideTheGridReadNoCell) {
    // A bolt that jumps past y -24 in one long frame: its row would be -1.
    putBlock(23, 0);
    lasers.append(Laser{100, 10});
    deltaTime = 0.2f;
    updateLasers();
    EXPECT_EQ(lasers.count(), 0);
    EXPECT_TRUE(blockAt(23, 0)) << "row -1 did not wrap onto another cell";

    // The right bolt of a pair fired as the paddle leaves past the right edge.
    putBlock(0, 10);
    lasers.append(Laser{800, 170});
    deltaTime = 0.016f;
    updateLasers();
    ASSERT_EQ(lasers.count(), 1) << "it flies on";
    EXPECT_TRUE(blockAt(0, 10)) << "column 25 did not wrap onto the next row";
    EXPECT_TRUE(blockAt(23, 0));
}

TEST_F(LasersTest, TheExitRunFiresAndBoltsFlyOnIntoTheNextLevel) {
    skipOpen = 1;
    scripted::steeringX = 760;
    scripted::pendingButtonHits[leftButton] = 1;
    frame();
    ASSERT_GT(escapeTimer, 0.0f);
    ASSERT_EQ(lasers.count(), 2) << "the click of the leaving frame still fires";
    EXPECT_EQ(lasers.item(1).x, 760 + 64 - 8.0f);
    frame(900);
    frame(900);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(lasers.count(), 2) << "loading a level keeps bolts in flight";
    frame();
    EXPECT_EQ(drawsOf(laserImage), 2);
}
