#include "game_fixture.h"
#include "powerups/capsules.h"

namespace {

class CapsulesTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        startWithLevels({levelText({"1"})});
        paddleX = 300;
        deltaTime = 0;
        scripted::draws.clear();
        scripted::sounds.clear();
    }
    PowerUp& drop(float x, float y, int power, const Image* image) {
        powerUps.append(PowerUp{x, y, power, 0, 0, image});
        return powerUps.item(powerUps.count() - 1);
    }
};

} // namespace

TEST_F(CapsulesTest, FallAndAnimateEveryFrameAndAreDrawnWhereTheyStand) {
    PowerUp& capsule = drop(100, 100, powerSlow, slowImage);
    deltaTime = 0.1f;
    updatePowerUps();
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
    EXPECT_NEAR(capsule.timer, 0.85f, 1e-6) << "the rest stays in the timer";
}

TEST_F(CapsulesTest, ACapsuleTouchingThePaddleImageIsCollected) {
    drop(316, 690, powerLife, lifePowerImage);
    updatePowerUps();
    EXPECT_EQ(powerUps.count(), 0);
    EXPECT_EQ(lives, 3);
    EXPECT_TRUE(scripted::draws.empty()) << "a collected capsule is not drawn";

    drop(316, 680, powerLife, lifePowerImage); // ends at 695: above the paddle
    updatePowerUps();
    EXPECT_EQ(powerUps.count(), 1);
}

TEST_F(CapsulesTest, ThePickupTestTruncatesEveryPosition) {
    // With the shipped art a capsule at y 686 over the paddle's middle touches
    // it, and one level with the paddle touches it from x 269 to 363 when the
    // paddle stands at 300. A fraction short of those whole pixels is not a
    // touch; a fraction past them still is.
    struct Case {
        const char* name;
        float capsuleX, capsuleY, paddle;
        bool expectCaught;
    };
    const Case cases[] = {
        {"from above, whole pixel", 316, 686, 300, true},
        {"from above, 0.4 short", 316, 685.6f, 300, false},
        {"from the left, whole pixel", 269, 700, 300, true},
        {"from the left, 0.4 short", 268.6f, 700, 300, false},
        {"from the right, 0.6 past its last pixel", 363.6f, 700, 300, true},
        {"from the right, one pixel out", 364, 700, 300, false},
        {"paddle at 300.6 stands at 300", 364, 700, 300.6f, false},
        {"paddle at 299.6 stands at 299", 268, 700, 299.6f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        powerUps.clear();
        paddleX = c.paddle;
        drop(c.capsuleX, c.capsuleY, powerSlow, slowImage);
        updatePowerUps();
        EXPECT_EQ(powerUps.count() == 0, c.expectCaught);
    }
}

TEST_F(CapsulesTest, OnlyTheFirstOfTwoCapsulesOnThePaddleIsCollectedInAFrame) {
    drop(500, 100, powerSlow, slowImage);
    drop(316, 690, powerLife, lifePowerImage);
    drop(320, 690, powerSkip, skipPowerImage);
    drop(100, 100, powerCatch, catchImage);
    deltaTime = 0.01f;
    updatePowerUps();
    ASSERT_EQ(powerUps.count(), 3);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(skipOpen, 0);
    EXPECT_EQ(powerUps.item(1).y, 690.0f) << "after a collection the rest wait";
    EXPECT_EQ(powerUps.item(2).y, 100.0f);
    EXPECT_EQ(scripted::draws.size(), 1u) << "only the capsule before it was drawn";
    updatePowerUps();
    EXPECT_EQ(skipOpen, 1);
}

TEST_F(CapsulesTest, AnEnlargedPaddleCollectsAtItsSecondImageToo) {
    paddleWidth = 128;
    drop(390, 690, powerSlow, slowImage); // clear of the first image, over the second
    updatePowerUps();
    EXPECT_EQ(powerUps.count(), 1) << "without the enlarge bit only the first image counts";
    powers = powerEnlarge;
    updatePowerUps();
    EXPECT_EQ(powerUps.count(), 0);

    // Mid-growth the second image stands at trunc(paddleX + paddleWidth / 2),
    // and a capsule level with it touches it up to 63 pixels on.
    struct Case {
        float paddle, width, capsuleX;
        bool expectCaught;
    };
    const Case cases[] = {
        {300.6f, 101, 414, true},  // 351.1: at 351, not trunc(300.6) + trunc(50.5) = 350
        {300.6f, 101, 415, false}, // nor at a fixed 64 on (364)
        {300.3f, 101, 413, true},  // 350.8: at 350,
        {300.3f, 101, 414, false}, // not rounded to 351
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capsuleX);
        powerUps.clear();
        paddleX = c.paddle;
        paddleWidth = c.width;
        drop(c.capsuleX, 700, powerSlow, slowImage);
        updatePowerUps();
        EXPECT_EQ(powerUps.count() == 0, c.expectCaught) << c.paddle;
    }
}

TEST_F(CapsulesTest, AMissedCapsuleFallsOnUntilTheNextClearing) {
    PowerUp& capsule = drop(100, 760, powerSlow, slowImage);
    deltaTime = 1;
    updatePowerUps();
    updatePowerUps();
    EXPECT_FLOAT_EQ(capsule.y, 1100.0f);
    EXPECT_EQ(powerUps.count(), 1);
}
