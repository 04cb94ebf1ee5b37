/*
 * Checks what a capsule does to the game state when it is taken. SetUp starts a two-level game,
 * gets past the serve pause and empties the sound record, so that sound counts start at zero. take
 * hands applyPower a capsule directly, without the fall and the paddle test. Lasting powers are
 * bits in the global powers, and some tests run frame() afterwards to follow an effect into
 * movement, drawing or the next level.
 */
#include "game_fixture.h"
#include "powerups/capsules.h"
#include "powerups/power_effects.h"

namespace {

class PowerEffectsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        startWithLevels({levelText({"1"}), levelText({"11"})});
        skipServePause();
        scripted::sounds.clear();
    }
    void take(int power) { applyPower(PowerUp{0, 0, power, 0, 0, nullptr}); }
};

} // namespace

TEST_F(PowerEffectsTest, EnlargeStartsTheGrowthOnceAndDropsTheLaser) {
    powers = powerLaser | powerCatch;
    take(powerEnlarge);
    EXPECT_EQ(powers, powerEnlarge | powerCatch);
    EXPECT_EQ(enlargeTimer, 0.5f);
    EXPECT_EQ(playsOf(enlargeSound), 1);
    EXPECT_EQ(scripted::sounds.back().channel, noChannel);

    // 0.2 differs from the 0.5 a fresh growth is given, so a restart would show.
    enlargeTimer = 0.2f; // still growing
    take(powerEnlarge);
    EXPECT_EQ(enlargeTimer, 0.2f) << "a second enlarge does not restart the growth";
    EXPECT_EQ(playsOf(enlargeSound), 1) << "and plays nothing";
}

TEST_F(PowerEffectsTest, CatchKeepsEnlargeAndDropsTheLaser) {
    powers = powerLaser;
    take(powerCatch);
    EXPECT_EQ(powers, powerCatch);
    powers = powerEnlarge;
    paddleWidth = 128;
    take(powerCatch);
    EXPECT_EQ(powers, powerEnlarge | powerCatch);
    EXPECT_EQ(paddleWidth, 128.0f);
    EXPECT_TRUE(scripted::sounds.empty());
}

TEST_F(PowerEffectsTest, LaserDropsEveryOtherPowerAndTheWidthAndEndsAGrowth) {
    powers = powerEnlarge | powerCatch;
    paddleWidth = 100;
    enlargeTimer = 0.2f;
    take(powerLaser);
    EXPECT_EQ(powers, powerLaser);
    EXPECT_EQ(paddleWidth, 64.0f);
    EXPECT_EQ(enlargeTimer, 0.0f);
    // A leftover timer would widen the paddle only when a frame runs, so one is run before the
    // width is checked again. With the enlarge bit gone the paddle is drawn once.
    frame();
    EXPECT_EQ(paddleWidth, 64.0f) << "no growth carries on unseen";
    EXPECT_EQ(drawsOf(paddleImage), 1);
    EXPECT_TRUE(scripted::sounds.empty());
}

TEST_F(PowerEffectsTest, DuplicateDoublesStuckAndFreeBallsMirrored) {
    // The served ball sits 56 pixels from the paddle's left end, hence x 300 + 56 = 356. Copies go
    // behind the originals, so balls 0 and 1 are copied to 2 and 3; the free one keeps its xVel
    // and has yVel turned from -250 to 250.
    Ball& first = balls.item(0); // the served, stuck ball
    first.magnitude = 400;
    addFreeBall(100, 200, 150, -250).magnitude = 350;
    take(powerDuplicate);
    ASSERT_EQ(balls.count(), 4);
    const Ball& stuckCopy = balls.item(2);
    EXPECT_EQ(stuckCopy.stuck, 1);
    EXPECT_EQ(stuckCopy.x, 356.0f);
    EXPECT_EQ(stuckCopy.y, 692.0f);
    EXPECT_EQ(stuckCopy.xRelativeToPaddle, 56.0f);
    EXPECT_EQ(stuckCopy.xVel, 300.0f);
    EXPECT_EQ(stuckCopy.yVel, 300.0f);
    EXPECT_EQ(stuckCopy.magnitude, 300.0f) << "a copy starts again from the base speed";
    EXPECT_EQ(stuckCopy.image, ballImage);
    const Ball& freeCopy = balls.item(3);
    EXPECT_EQ(freeCopy.x, 100.0f);
    EXPECT_EQ(freeCopy.xVel, 150.0f);
    EXPECT_EQ(freeCopy.yVel, 250.0f);
    EXPECT_EQ(freeCopy.stuck, 0);
    EXPECT_EQ(freeCopy.magnitude, 300.0f);
    EXPECT_EQ(balls.item(1).magnitude, 350.0f) << "the originals keep theirs";

    scripted::pendingButtonHits[leftButton] = 1;
    frame();
    EXPECT_EQ(balls.item(0).stuck + balls.item(2).stuck, 0)
        << "one click releases both stuck balls";

    balls.clear();
    take(powerDuplicate);
    EXPECT_EQ(balls.count(), 0);
    EXPECT_TRUE(scripted::sounds.size() == 2u) << "only the two releases sounded";
}

TEST_F(PowerEffectsTest, SlowRescalesEveryBallToTheBaseSpeed) {
    balls.clear();
    addFreeBall(100, 100, 200, -400).magnitude = 300;
    // The factor is the base speed over the ball's magnitude, 300 / 400 = 0.75, giving 150 and
    // -300. The length of the velocity itself, about 447, plays no part.
    addFreeBall(100, 100, 200, -400).magnitude = 400;
    take(powerSlow);
    EXPECT_EQ(balls.item(0).xVel, 200.0f) << "a ball at the base speed is unchanged";
    EXPECT_EQ(balls.item(0).yVel, -400.0f);
    EXPECT_EQ(balls.item(1).xVel, 150.0f);
    EXPECT_EQ(balls.item(1).yVel, -300.0f);
    EXPECT_EQ(balls.item(1).magnitude, 300.0f);
    EXPECT_TRUE(scripted::sounds.empty());
}

TEST_F(PowerEffectsTest, LifeAddsAnIconAndSkipOpensTheExit) {
    take(powerLife);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(playsOf(lifeSound), 1);
    take(powerLife);
    EXPECT_EQ(playsOf(lifeSound), 2) << "two quick lives sound together on fresh channels";
    frame();
    EXPECT_EQ(drawsOf(lifeImage), 4);

    take(powerSkip);
    EXPECT_EQ(skipOpen, 1);
    EXPECT_EQ(powers, 0) << "skip leaves no bit";
    frame();
    EXPECT_EQ(drawsOf(skipImage), 1);
    scripted::steeringX = 767;
    frame();
    EXPECT_GT(escapeTimer, 0.0f) << "the paddle leaves through the open exit";
    // The limit of 200 frames makes an exit run that never ends fail the checks below instead of
    // hanging.
    for (int i = 0; i < 200 && escapeTimer > 0; ++i)
        frame();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(skipOpen, 0);
}

TEST_F(PowerEffectsTest, UnknownKindsDoNothing) {
    take(0);
    take(128);
    // Two known bits together match no kind: a capsule's power is compared as a whole, not bit by
    // bit.
    take(powerEnlarge | powerCatch);
    EXPECT_EQ(powers, 0);
    EXPECT_TRUE(scripted::sounds.empty());
}
