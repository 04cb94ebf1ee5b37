/*
 * Drives updateBalls over balls placed by hand and checks what it leaves in them after a paddle
 * bounce, a wall, a loss below the window or a catch. The fixture starts a level, then empties the
 * ball list and the sound log and sets deltaTime to 0, so a test sees just its own balls, judged
 * exactly where it put them. Tests about movement set their own time step before the call. Each
 * call to updateBalls stands for one frame, and repeated calls show what carries over from one
 * frame to the next.
 */
#include <cmath>

#include "ball_motion.h"
#include "game_fixture.h"

namespace {

// A level whose only block is far from every ball of these tests.
class BallMotion : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        startWithLevels({levelWithRows({{31, "000000000001"}})});
        balls.clear();
        scripted::sounds.clear();
        paddleX = 300;
        paddleWidth = 64;
        deltaTime = 0;
    }
};

} // namespace

// The ball's x is measured from 8 pixels left of the paddle, over the paddle's width plus 8, and
// spread from 210 to 330 degrees. At x 300 on width 64 that is 8 of 72 pixels: 210 + 120 * 8 / 72
// = 223.33 degrees. The expected speeds are 400 times the cosine and 300 times the sine.
TEST_F(BallMotion, TheBounceAngleFollowsWhereTheBallMeetsThePaddle) {
    struct Case {
        float x, width, expectXVel, expectYVel;
    };
    const Case cases[] = {
        {300, 64, -290.95f, -205.87f},    // 223.33 degrees
        {328, 64, 0.0f, -300.0f},         // centred: straight up
        {292.5f, 64, -343.46f, -153.76f}, // 210.83 degrees, the left end
        {363.9f, 64, 345.83f, -150.76f},  // 329.83 degrees, the right end
        {300, 128, -319.21f, -180.79f},   // 217.06 degrees
        {364, 128, 24.62f, -299.43f},     // 273.53: past the first 64 pixels
        {400, 128, 231.11f, -244.86f},    // 305.29
        {427.9f, 128, 346.10f, -150.40f}, // 329.91: the enlarged paddle's right end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        balls.clear();
        paddleWidth = c.width;
        // The incoming velocity is arbitrary, since the bounce replaces both parts of it.
        addFreeBall(c.x, 700, 123, 456);
        updateBalls();
        const Ball& ball = balls.item(0);
        EXPECT_NEAR(ball.xVel, c.expectXVel, 0.05);
        EXPECT_NEAR(ball.yVel, c.expectYVel, 0.05);
        // The magnitude grows from 300 to 312, yet this bounce's own speed still comes from 300:
        // the centred case expects -300, not -312.
        EXPECT_FLOAT_EQ(ball.magnitude, 312.0f);
        EXPECT_EQ(ball.stuck, 0);
    }
    EXPECT_EQ(playsOf(paddleSound), 8);
    EXPECT_EQ(scripted::sounds.back().channel, paddleChannel);
}

TEST_F(BallMotion, MagnitudeGrowsFourPercentABounceAndTheSideSpeedStaysBounded) {
    Ball& ball = addFreeBall(292.5f, 701, 0, 0);
    for (int i = 0; i < 10; ++i) {
        ball.x = 292.5f + i * 7.1f;
        ball.y = 701;
        updateBalls();
        // The bound is 400 * cos(30 degrees) = 346.41, the side speed at the very ends of the
        // spread; it does not grow with the magnitude.
        EXPECT_LT(std::abs(ball.xVel), 346.42f);
    }
    // Ten bounces give 300 * 1.04^10 = 444.07.
    EXPECT_NEAR(ball.magnitude, 444.07f, 0.01f);
}

TEST_F(BallMotion, PaddleBandLimitsAreStrict) {
    struct Case {
        float x, y, width;
        bool bounces;
    };
    // A bounce needs 692 < y < 732 and paddleX - 8 < x < paddleX + width. Width 100 shows that the
    // right limit follows the width itself: 364 bounces, while 400 = 300 + 100 does not.
    const Case cases[] = {
        {300, 692, 64, false}, {300, 732, 64, false},       {292, 710, 64, false},
        {364, 710, 64, false}, {292.5f, 700, 64, true},     {363.9f, 731.9f, 64, true},
        {364, 710, 128, true}, {427.9f, 731.9f, 128, true}, {428, 710, 128, false},
        {364, 710, 100, true}, {400, 710, 100, false},
    };
    for (const Case& c : cases) {
        balls.clear();
        paddleWidth = c.width;
        addFreeBall(c.x, c.y, 0, 0);
        updateBalls();
        EXPECT_EQ(balls.item(0).magnitude != 300.0f, c.bounces)
            << c.x << ", " << c.y << " on width " << c.width;
    }
}

TEST_F(BallMotion, WallsReflectAndTheExactEdgesDoNot) {
    struct Case {
        float x, y, xVel, yVel;
        float expectX, expectY, expectXVel, expectYVel;
    };
    // A ball past a wall is mirrored about it, not clamped: x 764 lies 4 beyond 760 and comes back
    // to 756. The last case crosses two walls in one frame, and both are handled.
    const Case cases[] = {
        {764, 300, 300, 100, 756, 300, -300, 100}, {-3, 300, -300, 100, 3, 300, 300, 100},
        {100, -2, 100, -300, 100, 2, 100, 300},    {760, 0, 300, -300, 760, 0, 300, -300},
        {0, 768, -300, 300, 0, 768, -300, 300},    {-1, -1, -5, -5, 1, 1, 5, 5},
    };
    for (const Case& c : cases) {
        balls.clear();
        addFreeBall(c.x, c.y, c.xVel, c.yVel);
        updateBalls();
        ASSERT_EQ(balls.count(), 1) << "y 768 exactly is not lost";
        const Ball& ball = balls.item(0);
        EXPECT_EQ(ball.x, c.expectX);
        EXPECT_EQ(ball.y, c.expectY);
        EXPECT_EQ(ball.xVel, c.expectXVel);
        EXPECT_EQ(ball.yVel, c.expectYVel);
    }
    EXPECT_TRUE(scripted::sounds.empty()) << "walls are silent";
}

TEST_F(BallMotion, ALostBallEndsTheWalkAndTheBallsAfterItWait) {
    addFreeBall(100, 300, 100, 100);
    addFreeBall(200, 768.5f, 0, 100);
    addFreeBall(300, 300, 100, 100);
    deltaTime = 0.01f;
    updateBalls();
    ASSERT_EQ(balls.count(), 2);
    EXPECT_EQ(balls.item(0).x, 101.0f) << "before the lost one: moved";
    // Removing the lost ball moves the third one down to index 1, still at its old place.
    EXPECT_EQ(balls.item(1).x, 300.0f) << "after it: waits for the next frame";
    updateBalls();
    EXPECT_EQ(balls.item(1).x, 301.0f);
}

TEST_F(BallMotion, MovesByVelocityTimesDeltaTime) {
    addFreeBall(100, 300, 300, -300);
    deltaTime = 0.016f;
    updateBalls();
    EXPECT_FLOAT_EQ(balls.item(0).x, 104.8f);
    EXPECT_FLOAT_EQ(balls.item(0).y, 295.2f);
}

TEST_F(BallMotion, TheCatchPowerHoldsTheBallWhereItMetThePaddle) {
    powers = powerCatch;
    addFreeBall(310, 705, 100, 300);
    updateBalls();
    Ball& ball = balls.item(0);
    EXPECT_EQ(ball.stuck, 1);
    EXPECT_EQ(ball.xRelativeToPaddle, 10.0f);
    // 692 is the band's upper edge, which is itself outside the band.
    EXPECT_EQ(ball.y, 692.0f);
    EXPECT_LT(ball.yVel, 0.0f) << "it keeps the bounce's velocity for its release";
    EXPECT_EQ(playsOf(stickSound), 1);
    EXPECT_EQ(scripted::sounds.back().channel, noChannel);
    EXPECT_EQ(playsOf(paddleSound), 0);
    paddleX = 500;
    updateBalls();
    EXPECT_EQ(ball.x, 510.0f);
    EXPECT_EQ(playsOf(stickSound), 1) << "a stuck ball does not bounce again";
}

TEST_F(BallMotion, AStuckBallCarriedPastAWallIsPutBackAndFlipsItsSideSpeed) {
    paddleX = 700;
    Ball& ball = addFreeBall(760, 692, 250, -300);
    ball.stuck = 1;
    ball.xRelativeToPaddle = 60;
    // The held offset puts the ball at 704 + 60 = 764, past the wall at 760, so it is mirrored to
    // 756. The offset stays 60, so the next frame meets the wall again.
    paddleX = 704;
    updateBalls();
    EXPECT_EQ(ball.x, 756.0f);
    EXPECT_EQ(ball.xVel, -250.0f);
    updateBalls();
    EXPECT_EQ(ball.xVel, 250.0f) << "reversed again in every such frame";
}

TEST_F(BallMotion, ABallStayingInTheBandBouncesEveryFrame) {
    addFreeBall(320, 705, 0, 0);
    for (int i = 0; i < 3; ++i) {
        balls.item(0).y = 705;
        updateBalls();
    }
    EXPECT_NEAR(balls.item(0).magnitude, 300 * 1.04f * 1.04f * 1.04f, 0.001);
    EXPECT_EQ(playsOf(paddleSound), 3);
}

TEST_F(BallMotion, AFastBallPassesThePaddleUnseen) {
    addFreeBall(320, 690, 0, 3000);
    deltaTime = 0.016f; // 48 pixels: from above the band to below it
    updateBalls();
    // The ball starts at 690, above the band's 692, and ends at 690 + 48 = 738, below its 732, so
    // neither place is inside.
    EXPECT_EQ(balls.item(0).magnitude, 300.0f);
}
