/*
 * Drives updateBalls one frame at a time and checks how free and held balls move, reflect from the
 * walls, meet the paddle and get lost. Tests place balls by hand and set the paddle or deltaTime
 * where they matter, then read the ball list and the scripted sounds. A changed magnitude serves
 * as the sign of a paddle bounce.
 */
#include "game_fixture.h"
#include "paddle_ball/ball_motion.h"

namespace {

class BallMotionTest : public FreeBallTest {};

} // namespace

// With the paddle at 300 a bounce needs x strictly between 292 and 300 + width, and y strictly
// between 692 and 732. The 8 pixels on the left are the ball's own width.
TEST_F(BallMotionTest, PaddleBandLimitsAreStrict) {
    struct Case {
        float x, y, width;
        bool bounces;
    };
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

// A ball past a limit is mirrored back by its overshoot: 764 is 4 beyond 760 and lands on 756, and
// -3 lands on 3. In a corner both axes reflect in the same frame.
TEST_F(BallMotionTest, WallsReflectAndTheExactEdgesDoNot) {
    struct Case {
        float x, y, xVel, yVel;
        float expectX, expectY, expectXVel, expectYVel;
    };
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

TEST_F(BallMotionTest, ALostBallEndsTheWalkAndTheBallsAfterItWait) {
    addFreeBall(100, 300, 100, 100);
    addFreeBall(200, 768.5f, 0, 100);
    addFreeBall(300, 300, 100, 100);
    deltaTime = 0.01f;
    updateBalls();
    ASSERT_EQ(balls.count(), 2);
    EXPECT_EQ(balls.item(0).x, 101.0f) << "before the lost one: moved";
    EXPECT_EQ(balls.item(1).x, 300.0f) << "after it: waits for the next frame";
    updateBalls();
    EXPECT_EQ(balls.item(1).x, 301.0f);
}

TEST_F(BallMotionTest, MovesByVelocityTimesDeltaTime) {
    addFreeBall(100, 300, 300, -300);
    deltaTime = 0.016f;
    updateBalls();
    EXPECT_FLOAT_EQ(balls.item(0).x, 104.8f);
    EXPECT_FLOAT_EQ(balls.item(0).y, 295.2f);
}

// A held ball's x comes from the paddle each frame: 704 + 60 = 764, which the wall turns into 756.
// The next frame starts from 764 again, hence the second flip.
TEST_F(BallMotionTest, AStuckBallCarriedPastAWallIsPutBackAndFlipsItsSideSpeed) {
    paddleX = 700;
    Ball& ball = addFreeBall(760, 692, 250, -300);
    ball.stuck = 1;
    ball.xRelativeToPaddle = 60;
    paddleX = 704;
    updateBalls();
    EXPECT_EQ(ball.x, 756.0f);
    EXPECT_EQ(ball.xVel, -250.0f);
    updateBalls();
    EXPECT_EQ(ball.xVel, 250.0f) << "reversed again in every such frame";
}

TEST_F(BallMotionTest, ABallStayingInTheBandBouncesEveryFrame) {
    addFreeBall(320, 705, 0, 0);
    for (int i = 0; i < 3; ++i) {
        // Putting y back keeps the ball inside the band whatever the last bounce did to it.
        balls.item(0).y = 705;
        updateBalls();
    }
    EXPECT_NEAR(balls.item(0).magnitude, 300 * 1.04f * 1.04f * 1.04f, 0.001);
    EXPECT_EQ(playsOf(paddleSound), 3);
}

// 690 + 3000 * 0.016 = 738, and neither 690 nor 738 lies between 692 and 732. The path between the
// two is not tested.
TEST_F(BallMotionTest, AFastBallPassesThePaddleUnseen) {
    addFreeBall(320, 690, 0, 3000);
    deltaTime = 0.016f; // 48 pixels: from above the band to below it
    updateBalls();
    EXPECT_EQ(balls.item(0).magnitude, 300.0f);
}
