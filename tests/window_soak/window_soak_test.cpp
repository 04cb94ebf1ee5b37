// The soak player's eyes and aim: if these are wrong the soak loses balls it
// should keep, and a ten-minute run ends early for the player's fault.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ball_finder.h"
#include "ball_tracker.h"
#include "grid_cell.h"
#include "platform/platform.h"
#include "shot_planner.h"

namespace {

Screenshot blackScreen() {
    Screenshot shot;
    shot.width = shot.height = 768;
    shot.rgb.assign(768 * 768, 0);
    return shot;
}

void drawSolid(Screenshot& shot, const Image& image, int left, int top) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p =
                &image.frames[0].rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (p[3] >= 128)
                shot.rgb[static_cast<std::size_t>(top + y) * 768 + left + x] =
                    std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
}

void drawBall(Screenshot& shot, const BallPicture& picture, int left, int top) {
    for (int k = 0; k < 81; ++k)
        if (picture.drawn[static_cast<std::size_t>(k)])
            shot.rgb[static_cast<std::size_t>(top + k / 9) * 768 + left + k % 9] =
                picture.rgb[static_cast<std::size_t>(k)];
}

} // namespace

TEST(SoakBallFinder, FindsOneBallAtEachQuarterOffsetAndNeverThePaddle) {
    BallTemplate ball = loadBallTemplate(SHIPPED_RESOURCES "/ball.png");
    setMaskColour(255, 0, 255);
    const Image* paddle = loadImage(SHIPPED_RESOURCES "/paddle.png", defaultImageFlags);
    ASSERT_NE(paddle, nullptr);
    for (const BallPicture& picture : ball.pictures) {
        Screenshot shot = blackScreen();
        drawSolid(shot, *paddle, 300, 700);
        drawBall(shot, picture, 340, 684); // held on the paddle, touching it
        std::vector<BallSighting> found = findBalls(shot, ball);
        ASSERT_EQ(found.size(), 1u) << "offset " << picture.dx << ", " << picture.dy;
        EXPECT_DOUBLE_EQ(found[0].x, 340 + picture.dx);
        EXPECT_DOUBLE_EQ(found[0].y, 684 + picture.dy);
    }
    Screenshot paddleOnly = blackScreen();
    drawSolid(paddleOnly, *paddle, 300, 700);
    EXPECT_TRUE(findBalls(paddleOnly, ball).empty());
}

TEST(SoakBallTracker, PredictsTheLandingThroughTheSideWalls) {
    struct Case {
        double x, vx, expectX;
    };
    // From y 396 falling at 300 pixels per second: one second to the paddle row.
    const Case cases[] = {
        {300, 200, 500}, {700, 200, 620}, {100, -300, 200}, {10, 346, 356}, {700, 900, 80},
    };
    for (const Case& c : cases) {
        BallTrack ball;
        ball.x = c.x;
        ball.y = 396;
        ball.vx = c.vx;
        ball.vy = 300;
        ball.measured = true;
        double seconds = 0;
        EXPECT_NEAR(predictLandingX(ball, 0, seconds), c.expectX, 1e-9) << c.x << " " << c.vx;
        EXPECT_NEAR(seconds, 1, 1e-9);
    }
    BallTrack rising;
    rising.y = 396;
    rising.vy = -300;
    rising.measured = true;
    double seconds = 0;
    predictLandingX(rising, 0, seconds);
    EXPECT_EQ(seconds, std::numeric_limits<double>::infinity());
}

TEST(SoakShotPlanner, AShotReachesTheTopOnlyThroughAGap) {
    std::array<bool, 768> blocks{};
    for (int column = 0; column < 24; ++column)
        blocks[static_cast<std::size_t>(cellIndex(column, 6))] = column != 10; // row 6, gap at 10
    const double straightUp = 28; // the middle of a 64-pixel paddle: 270 degrees
    EXPECT_TRUE(reachesTop(blocks, 10 * 32 + 12, straightUp, 64, 300));
    EXPECT_FALSE(reachesTop(blocks, 5 * 32 + 12, straightUp, 64, 300));
    EXPECT_FALSE(reachesTop(blocks, 10 * 32 + 28, straightUp, 64, 300)) << "grazes column 11";
    // From the right end a fast ball climbs steeply into the gap; a slow one
    // slants across the window and back, to meet column 0.
    EXPECT_TRUE(reachesTop(blocks, 194, 64, 64, 3000));
    EXPECT_FALSE(reachesTop(blocks, 194, 64, 64, 300));
}
