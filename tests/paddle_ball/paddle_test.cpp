/*
 * Checks how updatePaddle follows the steering position, starts the exit run and releases held
 * balls, and how growPaddle widens the paddle as enlargeTimer runs down. Each test starts with a
 * served ball after the pause and an empty sound list, then sets the globals it needs and calls
 * one of the two functions directly.
 */
#include "game_fixture.h"
#include "paddle_ball/paddle.h"

namespace {

class PaddleTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        startWithLevels({levelText({"1"}), levelText({"1"})});
        skipServePause();
        scripted::sounds.clear();
    }
};

} // namespace

// The right limit is 768 - width: 704 for 64 and 640 for 128. With the exit closed the paddle
// stops there; with it open, a position strictly beyond the limit starts the run and removes the
// balls. The left side stops at 0 either way.
TEST_F(PaddleTest, FollowsThePointerInsideTheWindowOrLeavesThroughTheOpenExit) {
    struct Case {
        int pointer;
        float width;
        int exitOpen;
        float expectX;
        bool expectExitRun;
    };
    const Case cases[] = {
        {-5, 64, 0, 0, false},    {704, 64, 0, 704, false}, {705, 64, 0, 704, false},
        {705, 64, 1, 705, true},  {704, 64, 1, 704, false}, {700, 128, 0, 640, false},
        {641, 128, 1, 641, true}, {-30, 64, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        balls.clear();
        serveBall();
        // A run started by an earlier case would otherwise still be counting and look like this
        // case's result.
        escapeTimer = 0;
        paddleWidth = c.width;
        skipOpen = c.exitOpen;
        scripted::steeringX = c.pointer;
        updatePaddle();
        EXPECT_EQ(paddleX, c.expectX);
        EXPECT_EQ(escapeTimer > 0, c.expectExitRun);
        EXPECT_EQ(balls.count(), c.expectExitRun ? 0 : 1);
    }
}

TEST_F(PaddleTest, AClickReleasesEveryStuckBallWithASoundEach) {
    // SetUp already served one, so this is the second held ball. The free ball added next must not
    // cause a sound.
    serveBall(); // two stuck balls
    addFreeBall(100, 100, 10, 10);
    scripted::pendingButtonHits[leftButton] = 3; // several presses count as one click
    scripted::steeringX = 300;
    updatePaddle();
    EXPECT_EQ(balls.item(0).stuck, 0);
    EXPECT_EQ(balls.item(1).stuck, 0);
    EXPECT_EQ(balls.item(0).xRelativeToPaddle, 0.0f);
    EXPECT_EQ(balls.item(0).x, 356.0f) << "a released ball keeps its place and velocity";
    EXPECT_EQ(balls.item(0).xVel, 300.0f);
    ASSERT_EQ(scripted::sounds.size(), 2u);
    EXPECT_EQ(scripted::sounds[0].sound, paddleSound);
    EXPECT_EQ(scripted::sounds[1].channel, paddleChannel);

    scripted::sounds.clear();
    scripted::pendingButtonHits[leftButton] = 1;
    updatePaddle();
    EXPECT_TRUE(scripted::sounds.empty()) << "nothing stuck and no laser: nothing happens";
    EXPECT_EQ(lasers.count(), 0);
}

// The width is 64 + 128 * elapsed seconds, cut to a whole pixel. At 17 ms the sixth frame gives 64
// + 13.056, hence 77 after 74. The last frame is the one that passes 0.5 s: 0.5 / 0.016 = 31.25,
// so 32 frames.
TEST_F(PaddleTest, GrowsInWholePixelsOverHalfASecond) {
    struct Run {
        int millis;
        std::vector<int> firstWidths;
        int frames;
    };
    const Run runs[] = {{16, {66, 68, 70}, 32}, {17, {66, 68, 70, 72, 74, 77}, 30}};
    for (const Run& run : runs) {
        paddleWidth = 64;
        enlargeTimer = 0.5f;
        std::vector<int> widths;
        deltaTime = static_cast<float>(run.millis) / 1000;
        // Ends only because growPaddle lowers enlargeTimer by deltaTime, so deltaTime must be
        // above 0.
        while (enlargeTimer > 0) {
            growPaddle();
            widths.push_back(static_cast<int>(paddleWidth));
        }
        ASSERT_EQ(static_cast<int>(widths.size()), run.frames) << run.millis << " ms";
        EXPECT_TRUE(std::equal(run.firstWidths.begin(), run.firstWidths.end(), widths.begin()));
        // Reading the last but one width is valid because the size was asserted above.
        EXPECT_EQ(widths[widths.size() - 2], 127);
        EXPECT_EQ(widths.back(), 128);
        EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    }
}

// The width follows from the timer alone, not from the width before: the second case starts at 96
// and still gives 64 + 128 * 0.3 = 102.4, cut to 102. A step past the end, 0.1 - 0.11, leaves the
// timer at 0 and the width at 128.
TEST_F(PaddleTest, GrowthWidthAtGivenTimersAndItsEnd) {
    struct Case {
        float timerBefore;
        float delta;
        float expectWidth;
        float expectTimer;
    };
    const Case cases[] = {{0.5f, 0.25f, 96, 0.25f},
                          {0.5f, 0.3f, 102, 0.2f},
                          {0.25f, 0.25f, 128, 0},
                          {0.1f, 0.11f, 128, 0}};
    for (const Case& c : cases) {
        enlargeTimer = c.timerBefore;
        deltaTime = c.delta;
        growPaddle();
        EXPECT_EQ(paddleWidth, c.expectWidth) << c.timerBefore << " - " << c.delta;
        EXPECT_NEAR(enlargeTimer, c.expectTimer, 1e-6);
    }
    // The last case left the timer at 0, so this call must not touch the width set here.
    paddleWidth = 64;
    growPaddle();
    EXPECT_EQ(paddleWidth, 64.0f) << "a timer of 0 leaves the width alone";
}
