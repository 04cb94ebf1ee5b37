/*
 * Checks how updatePowerUps moves, animates, collects and draws falling capsules, and how they fit
 * into a whole game frame. Tests put capsules straight into the list with drop, set deltaTime, and
 * read back the list, the lives and the log of draws. The last two tests run frame instead, to
 * cover the serve pause and a capsule released by a block.
 */
#include "capsules.h"
#include "game_fixture.h"

namespace {

class Capsules : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        startWithLevels({levelText({"1"})});
        paddleX = 300;
        deltaTime = 0;
        scripted::draws.clear();
        scripted::sounds.clear();
    }
    // Starts the capsule with its animation frame and timer at 0 and returns the entry in the list
    // itself, so a test can set its timer or read its place after an update.
    PowerUp& drop(float x, float y, int power, const Image* image) {
        powerUps.append(PowerUp{x, y, power, 0, 0, image});
        return powerUps.item(powerUps.count() - 1);
    }
};

} // namespace

TEST_F(Capsules, FallAndAnimateEveryFrameAndAreDrawnWhereTheyStand) {
    PowerUp& capsule = drop(100, 100, powerSlow, slowImage);
    deltaTime = 0.1f;
    updatePowerUps();
    // Capsules fall 170 pixels a second: 100 + 170 * 0.1 = 117.
    EXPECT_FLOAT_EQ(capsule.y, 117.0f);
    EXPECT_EQ(capsule.frame, 0);
    ASSERT_EQ(scripted::draws.size(), 1u);
    EXPECT_EQ(scripted::draws[0].image, slowImage);
    EXPECT_EQ(scripted::draws[0].y, capsule.y);

    deltaTime = 0.05f;
    capsule.timer = 0.15f - deltaTime;
    updatePowerUps();
    EXPECT_EQ(capsule.frame, 0) << "exactly 0.15 does not yet advance";
    updatePowerUps();
    EXPECT_EQ(capsule.frame, 1);

    capsule.frame = 7;
    capsule.timer = 0;
    deltaTime = 1.0f;
    updatePowerUps();
    EXPECT_EQ(capsule.frame, 0) << "after 7 comes 0, one step per frame";
    // One step takes 0.15 off the timer, 1.0 - 0.15 = 0.85, however many steps the time would have
    // covered.
    EXPECT_NEAR(capsule.timer, 0.85f, 1e-6) << "the rest stays in the timer";
}

TEST_F(Capsules, ACapsuleTouchingThePaddleImageIsCollected) {
    drop(316, 690, powerLife, lifePowerImage);
    updatePowerUps();
    EXPECT_EQ(powerUps.count(), 0);
    EXPECT_EQ(lives, 3);
    EXPECT_TRUE(scripted::draws.empty()) << "a collected capsule is not drawn";

    drop(316, 680, powerLife, lifePowerImage); // ends at 695: above the paddle
    updatePowerUps();
    EXPECT_EQ(powerUps.count(), 1);
}

TEST_F(Capsules, OnlyTheFirstOfTwoCapsulesOnThePaddleIsCollectedInAFrame) {
    drop(500, 100, powerSlow, slowImage);
    drop(316, 690, powerLife, lifePowerImage);
    drop(320, 690, powerSkip, skipPowerImage);
    drop(100, 100, powerCatch, catchImage);
    deltaTime = 0.01f;
    updatePowerUps();
    // The collected capsule leaves the list, so the skip capsule is now at index 1 and the catch
    // capsule at index 2.
    ASSERT_EQ(powerUps.count(), 3);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(skipOpen, 0);
    EXPECT_EQ(powerUps.item(1).y, 690.0f) << "after a collection the rest wait";
    EXPECT_EQ(powerUps.item(2).y, 100.0f);
    EXPECT_EQ(scripted::draws.size(), 1u) << "only the capsule before it was drawn";
    updatePowerUps();
    EXPECT_EQ(skipOpen, 1);
}

TEST_F(Capsules, AnEnlargedPaddleCollectsAtItsSecondImageToo) {
    paddleWidth = 128;
    // The first image spans 300 to 364 and the second the 64 pixels after it. With deltaTime at 0
    // the capsule stays put, so the enlarge bit is all that differs between the two updates.
    drop(390, 690, powerSlow, slowImage); // clear of the first image, over the second
    updatePowerUps();
    EXPECT_EQ(powerUps.count(), 1) << "without the enlarge bit only the first image counts";
    powers = powerEnlarge;
    updatePowerUps();
    EXPECT_EQ(powerUps.count(), 0);
}

TEST_F(Capsules, AMissedCapsuleFallsOnUntilTheNextClearing) {
    PowerUp& capsule = drop(100, 760, powerSlow, slowImage);
    deltaTime = 1;
    updatePowerUps();
    updatePowerUps();
    // Two seconds of falling: 760 + 2 * 170 = 1100, far below the window, and the capsule is still
    // in the list.
    EXPECT_FLOAT_EQ(capsule.y, 1100.0f);
    EXPECT_EQ(powerUps.count(), 1);
}

TEST_F(Capsules, AServeCapsuleIsCaughtOnTheStillPaddle) {
    drop(316, 650, powerLife, lifePowerImage);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_GT(startDelay, 0.0f);
    EXPECT_EQ(lives, 3) << "capsules fall onto the paddle during the serve pause too";
}

TEST_F(Capsules, ACapsuleReleasedByABallFallsInThatSameFrame) {
    skipServePause();
    grid[3 + 3 * 24] = 5;
    // The block is written straight into the grid, so the count of blocks has to be raised by hand
    // to match it.
    ++blocksLeft;
    Ball ball;
    ball.x = 100;
    // The ball already lies in the block's row, which starts at 3 * 16 = 48, and it barely moves
    // in a 10 ms frame.
    ball.y = 50;
    ball.xVel = 0;
    ball.yVel = -1;
    ball.magnitude = 300;
    ball.image = ballImage;
    balls.append(ball);
    scripted::pointerX = 600;
    frame(10);
    ASSERT_EQ(powerUps.count(), 1);
    // The capsule starts at the block's top, 48, and has already fallen 170 * 0.01 = 1.7.
    EXPECT_FLOAT_EQ(powerUps.item(0).y, 48 + 1.7f);
}
