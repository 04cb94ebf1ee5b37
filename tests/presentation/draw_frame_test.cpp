/*
 * Checks what a frame draws, where and in which order. The fixture's record holds the draws of the
 * latest frame, and drawsExceptBlocks copies them without the blocks, so the remaining indexes do
 * not depend on the grid. Tests set the global state and often call frame(0), which draws without
 * letting time pass, so that positions come out as set.
 */
#include "game_fixture.h"

namespace {

std::vector<DrawCall> drawsExceptBlocks() {
    std::vector<DrawCall> draws;
    for (const DrawCall& draw : scripted::draws)
        if (draw.image != blockImage)
            draws.push_back(draw);
    return draws;
}

void expectDraw(const DrawCall& draw, const Image* image, float x, float y, int frame = 0) {
    EXPECT_EQ(draw.image, image);
    EXPECT_EQ(draw.x, x);
    EXPECT_EQ(draw.y, y);
    EXPECT_EQ(draw.frame, frame);
}

class DrawFrameTest : public GameTest {};

} // namespace

TEST_F(DrawFrameTest, PlayDrawsCapsulesBlocksPaddleBallsBoltsLivesAndExitInOrder) {
    startWithLevels({levelWithRows({{0, "0101"}, {31, "1"}})});
    skipServePause();
    scripted::steeringX = 300;
    powers = powerEnlarge;
    paddleWidth = 128;
    lives = 3;
    skipOpen = 1;
    powerUps.append(PowerUp{64, 100, powerSlow, 3, 0, slowImage});
    lasers.append(Laser{40, 400});
    // Twelve draws: a capsule, 3 blocks, 2 paddle images, a ball, a bolt, 3 icons and the exit. A
    // block stands at column x 32 and row x 16, so (0, 31) is at y 496.
    frame(0);
    const auto& draws = scripted::draws;
    ASSERT_EQ(draws.size(), 12u);
    expectDraw(draws[0], slowImage, 64, 100, 3);
    // blocks column by column, each column top to bottom: (0,31), (1,0), (3,0)
    expectDraw(draws[1], blockImage, 0, 496);
    expectDraw(draws[2], blockImage, 32, 0);
    expectDraw(draws[3], blockImage, 96, 0);
    expectDraw(draws[4], paddleImage, 300, 700);
    expectDraw(draws[5], paddleImage, 364, 700);
    expectDraw(draws[6], ballImage, 356, 692);
    expectDraw(draws[7], laserImage, 40, 400);
    expectDraw(draws[8], lifeImage, 20, 730);
    expectDraw(draws[9], lifeImage, 56, 730);
    expectDraw(draws[10], lifeImage, 92, 730);
    expectDraw(draws[11], skipImage, 686, 686);
}

TEST_F(DrawFrameTest, TheSecondPaddleCopyFollowsTheEnlargeBitNotTheWidth) {
    startWithLevels({levelText({"1"})});
    paddleWidth = 128;
    frame(0);
    EXPECT_EQ(drawsOf(paddleImage), 1);
    powers = powerEnlarge;
    // The second image ends at the paddle's right end, 300 + 96 - 64 = 332, so the two overlap
    // until the width reaches 128.
    paddleWidth = 96;
    frame(0);
    auto draws = drawsExceptBlocks();
    expectDraw(draws[0], paddleImage, 300, 700);
    expectDraw(draws[1], paddleImage, 332, 700);
}

TEST_F(DrawFrameTest, TheDeathPauseHidesPaddleBallsAndBoltsButKeepsLivesAndExit) {
    startWithLevels({levelText({"1"})});
    skipServePause();
    skipOpen = 1;
    // With no ball left, the next frame starts the death pause. Both starting lives are still
    // shown in it.
    balls.clear();
    frame();
    ASSERT_GT(deathTimer, 0.0f);
    auto draws = drawsExceptBlocks();
    ASSERT_EQ(draws.size(), 3u);
    expectDraw(draws[0], lifeImage, 20, 730);
    expectDraw(draws[1], lifeImage, 56, 730);
    expectDraw(draws[2], skipImage, 686, 686);
    lives = 0;
    frame(0);
    EXPECT_EQ(drawsOf(lifeImage), 0) << "no icon for no spare life";
}

TEST_F(DrawFrameTest, TheExitRunShowsOnlyBlocksAndTheSlidingPaddle) {
    startWithLevels({levelText({"1"}), levelText({"1"})});
    skipServePause();
    skipOpen = 1;
    powers = powerEnlarge;
    paddleWidth = 128;
    scripted::steeringX = 700;
    lasers.append(Laser{300, 600});
    frame();
    auto draws = drawsExceptBlocks();
    ASSERT_EQ(draws.size(), 1u);
    expectDraw(draws[0], paddleImage, 704, 700);
    // The run began at 704 = 768 - 64, flush with the window's right edge. With 0.9 s left the
    // paddle is 32 pixels further, half its image out of view.
    escapeTimer = 0.9f;
    frame(0);
    draws = drawsExceptBlocks();
    ASSERT_EQ(draws.size(), 1u);
    expectDraw(draws[0], paddleImage, 736, 700);
    escapeTimer = 0.01f;
    // 10 ms use up the 0.01 s left, so the next level is loaded before this frame is drawn.
    frame(10);
    draws = drawsExceptBlocks();
    // the frame that ends the run already shows the new level
    expectDraw(draws[0], paddleImage, 300, 700);
    expectDraw(draws[1], ballImage, 356, 692);
}

TEST_F(DrawFrameTest, LifeIconsHaveNoLimit) {
    startWithLevels({levelText({"1"})});
    lives = 23;
    frame(0);
    EXPECT_EQ(drawsOf(lifeImage), 23);
    // Icons stand 36 pixels apart from x 20, so the 23rd is at 812, beyond the 768-pixel window,
    // and is drawn all the same.
    EXPECT_EQ(drawsExceptBlocks().back().x, 22 * 36 + 20.0f);
}
