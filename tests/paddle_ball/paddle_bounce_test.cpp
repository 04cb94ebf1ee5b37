/*
 * Checks the velocity, magnitude and sound that updateBalls gives a ball at the paddle, and how
 * the catch power turns a bounce into a hold. Balls are placed inside the paddle's band, so the
 * next update meets the paddle without any flight first.
 */
#include <cmath>

#include "game_fixture.h"
#include "paddle_ball/ball_motion.h"

namespace {

class PaddleBounceTest : public FreeBallTest {};

} // namespace

// The angle is 210 + 120 * (x - 292) / (width + 8) degrees: x 328 on width 64 gives 210 + 120 * 36
// / 72 = 270, straight up. The expected xVel is 400 times the cosine and yVel 300 times the sine,
// although the magnitude has already become 312.
TEST_F(PaddleBounceTest, TheBounceAngleFollowsWhereTheBallMeetsThePaddle) {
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
        addFreeBall(c.x, 700, 123, 456);
        updateBalls();
        const Ball& ball = balls.item(0);
        EXPECT_NEAR(ball.xVel, c.expectXVel, 0.05);
        EXPECT_NEAR(ball.yVel, c.expectYVel, 0.05);
        EXPECT_FLOAT_EQ(ball.magnitude, 312.0f);
        EXPECT_EQ(ball.stuck, 0);
    }
    EXPECT_EQ(playsOf(paddleSound), 8);
    EXPECT_EQ(scripted::sounds.back().channel, paddleChannel);
}

TEST_F(PaddleBounceTest, MagnitudeGrowsFourPercentABounceAndTheSideSpeedStaysBounded) {
    Ball& ball = addFreeBall(292.5f, 701, 0, 0);
    for (int i = 0; i < 10; ++i) {
        ball.x = 292.5f + i * 7.1f;
        ball.y = 701;
        updateBalls();
        // The bound sits just above 400 * cos 30° = 346.41, so the side speed must not grow with
        // the magnitude.
        EXPECT_LT(std::abs(ball.xVel), 346.42f);
    }
    EXPECT_NEAR(ball.magnitude, 444.07f, 0.01f);
}

TEST_F(PaddleBounceTest, TheCatchPowerHoldsTheBallWhereItMetThePaddle) {
    powers = powerCatch;
    addFreeBall(310, 705, 100, 300);
    updateBalls();
    Ball& ball = balls.item(0);
    EXPECT_EQ(ball.stuck, 1);
    EXPECT_EQ(ball.xRelativeToPaddle, 10.0f);
    // 692 is the band's open edge, so a held ball is no longer inside it and the next update does
    // not bounce it again.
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
