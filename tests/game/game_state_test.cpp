#include "game_fixture.h"

namespace {

class GameStateTest : public GameTest {};

} // namespace

// Every level and every spent life starts with this ball.
TEST_F(GameStateTest, ServeBallPutsOneStuckBallOnThePaddle) {
    startWithLevels({levelText({"1"})});
    balls.clear();
    serveBall();
    ASSERT_EQ(balls.count(), 1);
    EXPECT_EQ(balls.item(0).stuck, 1);
    EXPECT_EQ(balls.item(0).x, 356.0f);
    EXPECT_EQ(balls.item(0).y, 692.0f);
    EXPECT_EQ(balls.item(0).xVel, 300.0f);
    EXPECT_EQ(balls.item(0).yVel, -300.0f);
    EXPECT_EQ(balls.item(0).magnitude, 300.0f);
    EXPECT_EQ(balls.item(0).xRelativeToPaddle, 56.0f);
    EXPECT_EQ(balls.item(0).image, ballImage);
}
