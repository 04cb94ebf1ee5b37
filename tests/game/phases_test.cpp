/*
 * Steps the game frame by frame through its serve pause, play, death pause and exit run, and
 * checks in which frame one gives way to the next. Each test loads levels, sets the shared game
 * globals (timers, balls, bolts, the open exit) or the scripted mouse, then calls frame, whose
 * argument is a length in milliseconds while the timers count in seconds. A loaded level and a
 * spent life both lead back to a serve pause, so tests call skipServePause before anything that
 * needs play. Sound and mouse-read counts show what a frame did beyond the state it left.
 */
#include "frame_loop.h"
#include "game_fixture.h"
#include "level_files.h"

namespace {

// The single block lies in cell 0 at the top left, so a bolt near x 0 and the top breaks it. The
// two levels differ in block count, so blocksLeft of 1 or 2 also tells which one was loaded.
const std::string oneBlock = levelText({"1"});
const std::string twoBlocks = levelText({"11"});

} // namespace

TEST_F(GameTest, ServePauseEndsExactlyAtZeroAndPlayReadsTheMouseFromTheNextFrame) {
    startWithLevels({oneBlock});
    frame(2000);
    // The pause starts at 2.5 s: 2000 ms leave 0.5, and the next 500 ms end it with nothing left
    // over.
    EXPECT_EQ(startDelay, 0.5f);
    frame(500);
    EXPECT_EQ(startDelay, 0.0f) << "the pause is over at exactly 0";
    EXPECT_EQ(scripted::mouseXCalls, 0) << "play begins in the next frame";
    scripted::pointerX = 100;
    frame();
    EXPECT_EQ(scripted::mouseXCalls, 1);
    EXPECT_EQ(paddleX, 100.0f);
    EXPECT_EQ(balls.item(0).x, 156.0f) << "the stuck ball rides with the paddle";
}

TEST_F(GameTest, AThreeSecondFrameEndsTheServePauseInThatFrame) {
    startWithLevels({oneBlock});
    // 3000 ms overshoot the 2.5 s pause by half a second. The timer must stop at 0, not -0.5, and
    // the surplus is not played: the mouse stays unread until the next frame.
    frame(3000);
    EXPECT_EQ(startDelay, 0.0f);
    EXPECT_EQ(scripted::mouseXCalls, 0);
    frame();
    EXPECT_EQ(scripted::mouseXCalls, 1);
}

TEST_F(GameTest, AClickDuringThePauseReleasesTheBallInTheFirstFrameOfPlay) {
    startWithLevels({oneBlock});
    scripted::pendingButtonHits[leftButton] = 1;
    frame(1000);
    EXPECT_EQ(balls.item(0).stuck, 1);
    skipServePause();
    scripted::pointerX = 300;
    frame();
    EXPECT_EQ(balls.item(0).stuck, 0);
    EXPECT_EQ(playsOf(paddleSound), 1);
}

TEST_F(GameTest, TheExitRunLoadsTheNextLevelWhenItsTimeIsUp) {
    startWithLevels({oneBlock, twoBlocks});
    skipServePause();
    skipOpen = 1;
    powerUps.append(PowerUp{0, 0, powerLife, 0, 0, lifePowerImage});
    lasers.append(Laser{100, 600});
    // With the paddle 64 wide in a 768 window, 704 is the last position fully inside, so 705 is
    // the first that leaves through the open exit.
    scripted::pointerX = 705;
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
    // 1.8 has no exact binary value, so counting it down might miss 0 by a rounding error. 0.25 is
    // exact, and a 250 ms frame takes it to precisely 0.
    escapeTimer = 0.25f;
    frame(250);
    EXPECT_EQ(escapeTimer, 0.0f);
    EXPECT_EQ(level, 1) << "reaching exactly 0 ends the run with its level load in that frame";
    EXPECT_EQ(blocksLeft, 2);
    EXPECT_EQ(startDelay, 2.5f);
    EXPECT_EQ(balls.count(), 1);
    EXPECT_EQ(playsOf(startSound), 2);
}

TEST_F(GameTest, LosingTheLastBallStartsTheDeathPauseThenServesWherePaddleStands) {
    startWithLevels({oneBlock});
    skipServePause();
    scripted::pointerX = 200;
    frame();
    balls.clear();
    addFreeBall(50, 767, 0, 300);
    powers = powerCatch | powerEnlarge;
    // Catches the paddle in mid-growth, wider than its normal 64 and with time left on
    // enlargeTimer, so the later width checks would show growth resuming during the death pause.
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

    // The ball list stays empty through the pause, so a lost-ball test that ignored the running
    // timer would fire in every frame and replay the sound.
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

TEST_F(GameTest, TheThirdLossOfTheLastBallEndsTheGameWithStatusZero) {
    startWithLevels({oneBlock});
    int serves = 0;
    try {
        for (int loss = 0; loss < 3; ++loss) {
            skipServePause();
            balls.clear();
            frame();
            EXPECT_EQ(deathTimer, 2.0f);
            frame(1000);
            // Lives go 2, 1, 0, -1. The third time, this frame throws ProgramEnded before serves
            // is raised, which is why serves ends at 2 after three losses.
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

TEST_F(GameTest, AClearedLevelLoadsTheNextInAnyPhaseAndWrapsAtTheEnd) {
    startWithLevels({oneBlock, twoBlocks});
    // No serve pause is skipped in this test, so both level changes below happen while startDelay
    // is still running.
    frame();
    grid[0] = 0;
    blocksLeft = 0;
    lasers.append(Laser{1, 600});
    skipOpen = 1;
    frame();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(blocksLeft, 2);
    EXPECT_EQ(skipOpen, 0);
    EXPECT_EQ(lasers.count(), 0);
    blocksLeft = 0;
    frame();
    EXPECT_EQ(level, 0) << "after the last level comes the first";
    EXPECT_EQ(blocksLeft, 1);
}

TEST_F(GameTest, ALevelClearedInTheFrameTheLastBallFallsStartsNoDeathPause) {
    startWithLevels({oneBlock, twoBlocks});
    skipServePause();
    scripted::pointerX = 100;
    balls.clear();
    addFreeBall(600, 760, 0, 300); // falls out in the second frame
    lasers.append(Laser{0, 2});    // breaks the last block at the end of the first
    frame();
    // These two checks prove the setup: the block is gone but the ball is still in play, so the
    // next frame meets a cleared level and a falling ball together.
    ASSERT_EQ(blocksLeft, 0);
    ASSERT_EQ(balls.count(), 1);
    frame();
    EXPECT_EQ(level, 1);
    ASSERT_EQ(balls.count(), 1);
    EXPECT_EQ(balls.item(0).stuck, 1);
    EXPECT_EQ(deathTimer, 0.0f) << "the level loads first, so the lost-ball test sees its serve";
    EXPECT_EQ(playsOf(dieSound), 0);
    EXPECT_EQ(lives, 2);
}

TEST_F(GameTest, NeitherTheDeathPauseNorTheExitRunReadsThePaddleOrTheButton) {
    startWithLevels({oneBlock, twoBlocks});
    void (*const startPause[])() = {
        [] { balls.clear(); }, // the last ball is lost
        [] {
            skipOpen = 1;
            scripted::pointerX = 705; // the paddle leaves
        },
    };
    for (auto start : startPause) {
        // Each round ends in a fresh serve, by a spent life or a level load, so play has to be
        // reached again before the next pause can be started.
        skipServePause();
        scripted::pointerX = 200;
        frame();
        start();
        frame();
        ASSERT_TRUE(deathTimer > 0 || escapeTimer > 0);
        float parkedX = paddleX;
        // Counted only now because the frame that started the pause was still one of play and read
        // the pointer itself.
        int pointerReads = scripted::mouseXCalls;
        int buttonReads = scripted::mouseButtonCalls;
        scripted::pointerX = 500;
        scripted::pendingButtonHits[leftButton] = 1;
        // Two frames of 700 ms make 1.4 s, inside both the 2.0 s death pause and the 1.8 s exit
        // run.
        frame(700);
        frame(700);
        EXPECT_EQ(scripted::mouseXCalls, pointerReads);
        EXPECT_EQ(scripted::mouseButtonCalls, buttonReads);
        EXPECT_EQ(paddleX, parkedX);
        EXPECT_EQ(scripted::pendingButtonHits[leftButton], 1) << "the click waits for play";
        // Left pending, the click would release the ball as soon as the next round reaches play.
        scripted::pendingButtonHits[leftButton] = 0;
        while (deathTimer > 0 || escapeTimer > 0)
            frame(700);
    }
}

TEST_F(GameTest, ALevelWithNoBlockIsPassedOver) {
    startWithLevels({oneBlock, levelText({}), twoBlocks});
    // The cleared-level test runs once a frame, so the blockless level is really loaded and stays
    // current until the following frame finds blocksLeft at 0 and moves on.
    blocksLeft = 0;
    frame();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(blocksLeft, 0);
    frame();
    EXPECT_EQ(level, 2);
    EXPECT_EQ(blocksLeft, 2);
}

TEST_F(GameTest, ALevelClearedDuringTheExitRunEndsTheRun) {
    startWithLevels({oneBlock, twoBlocks, oneBlock});
    skipServePause();
    skipOpen = 1;
    scripted::pointerX = 760;
    frame();
    ASSERT_GT(escapeTimer, 0.0f);
    // A bolt in flight breaks the last block during the run.
    lasers.append(Laser{0, 10});
    frame();
    EXPECT_EQ(blocksLeft, 0);
    frame();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(escapeTimer, 0.0f) << "the level just loaded is played, not skipped unseen";
    // Five seconds outlast the 1.8 s run, so an escapeTimer that survived the load would have
    // moved the game on to level 2.
    frame(5000);
    EXPECT_EQ(level, 1);
}
