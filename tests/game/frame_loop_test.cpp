/*
 * Runs the game one scripted frame at a time and checks what a frame does in the serve pause, in
 * play, in the death pause and in the exit run. A test loads levels, sets the game's global
 * variables and scripted input by hand, runs frames of a chosen length and reads the same globals
 * back, along with the recorded sounds and draws. The countdowns startDelay, deathTimer and
 * escapeTimer, in seconds, mark the phases outside play. The later tests pin the order of steps
 * inside a frame by placing objects where another order would give another result.
 */
#include <cstdint>
#include <limits>

#include "game/frame_loop.h"
#include "game_fixture.h"
#include "playfield/level_files.h"

namespace {

const std::string oneBlock = levelText({"1"});
const std::string twoBlocks = levelText({"11"});

class FrameLoopTest : public GameTest {};

} // namespace

// ---- the phases -------------------------------------------------------------

TEST_F(FrameLoopTest, ServePauseEndsExactlyAtZeroAndPlayReadsTheMouseFromTheNextFrame) {
    startWithLevels({oneBlock});
    // A load sets startDelay to 2.5 s. After 2000 ms 0.5 is left, and 500 ms more lands on 0 with
    // no rounding.
    frame(2000);
    EXPECT_EQ(startDelay, 0.5f);
    frame(500);
    EXPECT_EQ(startDelay, 0.0f) << "the pause is over at exactly 0";
    EXPECT_EQ(scripted::mouseXCalls, 0) << "play begins in the next frame";
    scripted::steeringX = 100;
    frame();
    EXPECT_EQ(scripted::mouseXCalls, 1);
    EXPECT_EQ(paddleX, 100.0f);
    EXPECT_EQ(balls.item(0).x, 156.0f) << "the stuck ball rides with the paddle";
}

TEST_F(FrameLoopTest, AThreeSecondFrameEndsTheServePauseInThatFrame) {
    startWithLevels({oneBlock});
    // 3.0 s is more than the 2.5 s pause. The timer stops at 0 instead of going to -0.5, and the
    // surplus half second is not spent on play.
    frame(3000);
    EXPECT_EQ(startDelay, 0.0f);
    EXPECT_EQ(scripted::mouseXCalls, 0);
    frame();
    EXPECT_EQ(scripted::mouseXCalls, 1);
}

TEST_F(FrameLoopTest, AClickDuringThePauseReleasesTheBallInTheFirstFrameOfPlay) {
    startWithLevels({oneBlock});
    // The serve pause does not read the button, so the hit stays pending until the first frame of
    // play, which frees the ball and plays paddleSound.
    scripted::pendingButtonHits[leftButton] = 1;
    frame(1000);
    EXPECT_EQ(balls.item(0).stuck, 1);
    skipServePause();
    scripted::steeringX = 300;
    frame();
    EXPECT_EQ(balls.item(0).stuck, 0);
    EXPECT_EQ(playsOf(paddleSound), 1);
}

TEST_F(FrameLoopTest, TheExitRunLoadsTheNextLevelWhenItsTimeIsUp) {
    startWithLevels({oneBlock, twoBlocks});
    skipServePause();
    skipOpen = 1;
    powerUps.append(PowerUp{0, 0, powerLife, 0, 0, lifePowerImage});
    lasers.append(Laser{100, 600});
    // The field is 768 wide and the paddle 64, so its usual right limit is 704. With the exit
    // open, 705 is enough to start the run.
    scripted::steeringX = 705;
    frame();
    EXPECT_EQ(escapeTimer, 1.8f);
    EXPECT_EQ(paddleX, 705.0f) << "the leaving paddle is not clamped";
    EXPECT_EQ(balls.count(), 0);
    EXPECT_EQ(powerUps.count(), 0);
    EXPECT_EQ(lasers.count(), 1) << "bolts fly on";
    EXPECT_EQ(playsOf(escapeSound), 1);
    EXPECT_EQ(deathTimer, 0.0f) << "an empty ball list in the exit run is no lost ball";
    EXPECT_EQ(playsOf(dieSound), 0);

    frame(1000);
    EXPECT_EQ(level, 0);
    // Set by hand because 1.8 less 1.0 is not an exact 0.8 in a float, while 0.25 less 250 ms
    // lands on exactly 0.
    escapeTimer = 0.25f;
    frame(250);
    EXPECT_EQ(escapeTimer, 0.0f);
    EXPECT_EQ(level, 1) << "reaching exactly 0 ends the run with its level load in that frame";
    EXPECT_EQ(blocksLeft, 2);
    EXPECT_EQ(startDelay, 2.5f);
    EXPECT_EQ(balls.count(), 1);
    EXPECT_EQ(playsOf(startSound), 2);
}

TEST_F(FrameLoopTest, LosingTheLastBallStartsTheDeathPauseThenServesWherePaddleStands) {
    startWithLevels({oneBlock});
    skipServePause();
    scripted::steeringX = 200;
    frame();
    balls.clear();
    // At 300 per second a 16 ms frame takes this ball 4.8 down, from 767 to 771.8 and out of the
    // field, well left of the paddle at 200.
    addFreeBall(50, 767, 0, 300);
    powers = powerCatch | powerEnlarge;
    paddleWidth = 100;
    enlargeTimer = 0.2f;
    skipOpen = 1;
    lasers.append(Laser{1, 600});
    powerUps.append(PowerUp{0, 0, powerLife, 0, 0, lifePowerImage});
    frame();
    EXPECT_EQ(balls.count(), 0);
    EXPECT_EQ(deathTimer, 2.0f);
    EXPECT_EQ(playsOf(dieSound), 1);
    EXPECT_EQ(lasers.count(), 0);
    EXPECT_EQ(powerUps.count(), 0);
    EXPECT_EQ(powers, 0);
    EXPECT_EQ(paddleWidth, 64.0f);
    EXPECT_EQ(enlargeTimer, 0.0f) << "no growth carries on past the lost ball";
    EXPECT_EQ(skipOpen, 1) << "an open exit stays open";

    frame(1000);
    EXPECT_EQ(playsOf(dieSound), 1) << "the lost-ball test does not fire again in the pause";
    EXPECT_EQ(paddleWidth, 64.0f);
    frame(1000);
    EXPECT_EQ(deathTimer, 0.0f);
    EXPECT_EQ(lives, 1) << "reaching exactly 0 spends the life in that frame";
    EXPECT_EQ(startDelay, 2.5f);
    EXPECT_EQ(playsOf(startSound), 2);
    ASSERT_EQ(balls.count(), 1);
    EXPECT_EQ(balls.item(0).x, 256.0f) << "56 right of the paddle where it stopped";
    EXPECT_EQ(skipOpen, 1);
}

TEST_F(FrameLoopTest, TheThirdLossOfTheLastBallEndsTheGameWithStatusZero) {
    startWithLevels({oneBlock});
    int serves = 0;
    try {
        // Starting from 2 lives, the three death pauses end with 1, 0 and -1. The last one throws
        // ProgramEnded from inside frame, so ++serves is reached only twice.
        for (int loss = 0; loss < 3; ++loss) {
            skipServePause();
            balls.clear();
            frame();
            EXPECT_EQ(deathTimer, 2.0f);
            frame(1000);
            frame(1000); // reaches exactly 0
            ++serves;
        }
        FAIL() << "the game did not end";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    EXPECT_EQ(serves, 2);
    EXPECT_EQ(lives, -1);
    EXPECT_EQ(playsOf(startSound), 3) << "the first load and two serves; the end is silent";
}

TEST_F(FrameLoopTest, AClearedLevelLoadsTheNextInAnyPhaseAndWrapsAtTheEnd) {
    startWithLevels({oneBlock, twoBlocks});
    frame();
    grid[0] = 0;
    blocksLeft = 0;
    lasers.append(Laser{1, 600});
    skipOpen = 1;
    frame();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(blocksLeft, 2);
    EXPECT_EQ(skipOpen, 0);
    // loadLevel on its own keeps the bolts, so it is the frame's cleared-level step that has to
    // empty this list.
    EXPECT_EQ(lasers.count(), 0);
    blocksLeft = 0;
    frame();
    EXPECT_EQ(level, 0) << "after the last level comes the first";
    EXPECT_EQ(blocksLeft, 1);
}

TEST_F(FrameLoopTest, ALevelClearedInTheFrameTheLastBallFallsStartsNoDeathPause) {
    startWithLevels({oneBlock, twoBlocks});
    skipServePause();
    scripted::steeringX = 100;
    balls.clear();
    addFreeBall(600, 760, 0, 300); // falls out in the second frame
    lasers.append(Laser{0, 2});    // breaks the last block at the end of the first
    frame();
    ASSERT_EQ(blocksLeft, 0);
    ASSERT_EQ(balls.count(), 1);
    // The ball goes from 764.8 to 769.6 and out while the cleared level is due to load. With the
    // lost-ball test first, the empty list would start a death pause.
    frame();
    EXPECT_EQ(level, 1);
    ASSERT_EQ(balls.count(), 1);
    EXPECT_EQ(balls.item(0).stuck, 1);
    EXPECT_EQ(deathTimer, 0.0f) << "the level loads first, so the lost-ball test sees its serve";
    EXPECT_EQ(playsOf(dieSound), 0);
    EXPECT_EQ(lives, 2);
}

TEST_F(FrameLoopTest, NeitherTheDeathPauseNorTheExitRunReadsThePaddleOrTheButton) {
    startWithLevels({oneBlock, twoBlocks});
    void (*const startPause[])() = {
        [] { balls.clear(); }, // the last ball is lost
        [] {
            skipOpen = 1;
            scripted::steeringX = 705; // the paddle leaves
        },
    };
    for (auto start : startPause) {
        skipServePause();
        scripted::steeringX = 200;
        frame();
        start();
        frame();
        ASSERT_TRUE(deathTimer > 0 || escapeTimer > 0);
        float parkedX = paddleX;
        int pointerReads = scripted::mouseXCalls;
        int buttonReads = scripted::mouseButtonCalls;
        scripted::steeringX = 500;
        scripted::pendingButtonHits[leftButton] = 1;
        // Two frames of 700 ms make 1.4 s, less than the 2.0 s death pause and the 1.8 s exit run,
        // so neither phase ends while the reads are counted.
        frame(700);
        frame(700);
        EXPECT_EQ(scripted::mouseXCalls, pointerReads);
        EXPECT_EQ(scripted::mouseButtonCalls, buttonReads);
        EXPECT_EQ(paddleX, parkedX);
        EXPECT_EQ(scripted::pendingButtonHits[leftButton], 1) << "the click waits for play";
        scripted::pendingButtonHits[leftButton] = 0;
        while (deathTimer > 0 || escapeTimer > 0)
            frame(700);
    }
}

TEST_F(FrameLoopTest, ALevelWithNoBlockIsPassedOver) {
    startWithLevels({oneBlock, levelText({}), twoBlocks});
    blocksLeft = 0;
    frame();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(blocksLeft, 0);
    frame();
    EXPECT_EQ(level, 2);
    EXPECT_EQ(blocksLeft, 2);
}

TEST_F(FrameLoopTest, ALevelClearedDuringTheExitRunEndsTheRun) {
    startWithLevels({oneBlock, twoBlocks, oneBlock});
    skipServePause();
    skipOpen = 1;
    scripted::steeringX = 760;
    frame();
    ASSERT_GT(escapeTimer, 0.0f);
    // A bolt in flight breaks the last block during the run.
    lasers.append(Laser{0, 10});
    // The bolt breaks the block after this frame's cleared-level step has run, so the count stays
    // at 0 and the load waits for the next frame.
    frame();
    EXPECT_EQ(blocksLeft, 0);
    frame();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(escapeTimer, 0.0f) << "the level just loaded is played, not skipped unseen";
    frame(5000);
    EXPECT_EQ(level, 1);
}

// The clock is a 32-bit count of milliseconds that wraps after 24.8 days; the
// frame across the wrap is as long as any other.
TEST_F(FrameLoopTest, AFrameAcrossTheClocksWrapHasItsTrueLength) {
    startWithLevels({oneBlock});
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // Each pair is 16 ms apart. Across the wrap that is 5 steps up to the highest value, 1 more to
    // the lowest and 10 beyond it. In the last pair both readings are negative.
    const std::pair<std::int32_t, std::int32_t> frames[] = {
        {1000, 1016}, {highest - 5, lowest + 10}, {-20, -4}}; // previous reading, this one
    for (auto [previous, now] : frames) {
        lastMillis = previous;
        scripted::clock = now;
        runFrame();
        EXPECT_FLOAT_EQ(deltaTime, 0.016f) << previous << " to " << now;
        EXPECT_EQ(lastMillis, now);
    }
}

// ---- the order of the steps in a frame ----------------------------------------

TEST_F(FrameLoopTest, EscapeBeforeTheFirstFrameEndsTheLoopWithNoFrame) {
    startWithLevels({oneBlock});
    scripted::pendingKeyHits[quitKey] = 1;
    EXPECT_FALSE(runFrameUnlessEscape());
    EXPECT_EQ(scripted::framesPresented, 0);
    EXPECT_TRUE(runFrameUnlessEscape()) << "only a new press ends it";
    EXPECT_EQ(scripted::framesPresented, 1);
}

TEST_F(FrameLoopTest, AServeCapsuleIsCaughtOnTheStillPaddle) {
    startWithLevels({oneBlock});
    // After a load the paddle stands at 300 to 364, under this capsule. Thirty frames are 0.48 s,
    // a fall of about 82 at 170 per second, and leave some 2 s of the serve pause.
    powerUps.append(PowerUp{316, 650, powerLife, 0, 0, lifePowerImage});
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_GT(startDelay, 0.0f);
    EXPECT_EQ(lives, 3) << "capsules fall onto the paddle during the serve pause too";
}

TEST_F(FrameLoopTest, ACapsuleFallingAsTheLastBallIsLostIsClearedBeforeItCanBeCaught) {
    startWithLevels({oneBlock});
    skipServePause();
    scripted::steeringX = 300;
    frame();
    balls.clear();
    addFreeBall(600, 767, 0, 300);
    powerUps.append(PowerUp{316, 690, powerLife, 0, 0, lifePowerImage}); // on the paddle
    frame();
    EXPECT_EQ(deathTimer, 2.0f);
    EXPECT_EQ(powerUps.count(), 0);
    EXPECT_EQ(lives, 2) << "the lost-ball step clears capsules before the capsule step";
    EXPECT_EQ(playsOf(lifeSound), 0);
}

TEST_F(FrameLoopTest, ACapsuleReleasedByABallFallsInThatSameFrame) {
    startWithLevels({oneBlock});
    skipServePause();
    // Cells are 32 by 16, so this block covers x 96 to 128 and y 48 to 64, and the new ball starts
    // inside it.
    grid[cellIndex(3, 3)] = 5;
    ++blocksLeft;
    Ball ball;
    ball.x = 100;
    ball.y = 50;
    ball.xVel = 0;
    ball.yVel = -1;
    ball.magnitude = 300;
    ball.image = ballImage;
    balls.append(ball);
    scripted::steeringX = 600;
    frame(10);
    ASSERT_EQ(powerUps.count(), 1);
    // The capsule appears at the block's top, 48, and falls 170 x 0.010 = 1.7 at once, so the ball
    // step must come before the capsule step.
    EXPECT_FLOAT_EQ(powerUps.item(0).y, 48 + 1.7f);
}

TEST_F(FrameLoopTest, ACapsuleReleasedByABoltFirstFallsInTheNextFrame) {
    startWithLevels({oneBlock});
    skipServePause();
    grid[cellIndex(3, 10)] = 6;
    ++blocksLeft;
    lasers.append(Laser{100, 160});
    deltaTime = 0.016f;
    frame();
    ASSERT_EQ(powerUps.count(), 1);
    // Still at the top of row 10, 10 x 16 = 160. Bolts are handled after capsules have moved and
    // been drawn, so this one has neither fallen nor been shown.
    EXPECT_EQ(powerUps.item(0).y, 160.0f);
    EXPECT_EQ(drawsOf(laserPowerImage), 0);
    frame();
    EXPECT_FLOAT_EQ(powerUps.item(0).y, 160 + 170 * 0.016f);
}

TEST_F(FrameLoopTest, TheGrowthBoundMovesWithTheWidth) {
    startWithLevels({oneBlock});
    skipServePause();
    scripted::steeringX = 720;
    enlargeTimer = 0.5f;
    powers = powerEnlarge;
    // The timer drops from 0.5 to 0.25, so the width becomes 64 + (1 - 0.25 / 0.5) x 64 = 96. The
    // paddle was already held at 768 - 64 = 704 and overhangs the edge by 32 for one frame.
    frame(250);
    EXPECT_EQ(paddleX, 704.0f) << "the bound is read before this frame's growth";
    EXPECT_EQ(paddleWidth, 96.0f);
    // No time passes, so nothing grows; the frame only applies the new bound, 768 - 96 = 672.
    frame(0);
    EXPECT_EQ(paddleX, 672.0f);
}

TEST_F(FrameLoopTest, ABallMeetsTheWidthGrownInTheSameFrame) {
    startWithLevels({oneBlock});
    skipServePause();
    scripted::steeringX = 300;
    frame();
    balls.clear();
    powers = powerEnlarge;
    enlargeTimer = 0.25f;
    addFreeBall(380, 695, 0, 300); // past the old right end at 364
    // The grown paddle reaches 300 + 98 = 398, beyond the ball at 380.
    frame(16);
    EXPECT_EQ(paddleWidth, 98.0f); // trunc((1 - 0.234 / 0.5) x 64) + 64
    ASSERT_EQ(balls.count(), 1);
    EXPECT_LT(balls.item(0).yVel, 0.0f) << "the growth comes before the ball step";
    EXPECT_EQ(playsOf(paddleSound), 1);
}
