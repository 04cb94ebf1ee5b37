#include <sstream>

#include "game_fixture.h"

namespace {

class GameStateTest : public GameTest {};

// The variables with a constant start value, which is in place before any
// code of the program runs.
std::string startValues() {
    int blocks = 0;
    for (int cell : grid)
        blocks += cell != 0;
    std::ostringstream out;
    out << "lives " << lives << ", level " << level << ", ballSpeed " << ballSpeed
        << ", laserCooldown " << laserCooldown << ", deltaTime " << deltaTime << ", lastMillis "
        << lastMillis << ", cells " << blocks << ", blocksLeft " << blocksLeft << ", skipOpen "
        << skipOpen << ", paddleX " << paddleX << ", powers " << powers << ", paddleWidth "
        << paddleWidth << ", enlargeTimer " << enlargeTimer << ", startDelay " << startDelay
        << ", deathTimer " << deathTimer << ", escapeTimer " << escapeTimer;
    return out.str();
}

// Read as the test program starts, before any test has changed them.
const std::string valuesAtProgramStart = startValues();

} // namespace

// The program never calls resetGameState, the tests' clean slate, so the two
// must agree: a start value changed in one place only would start the real
// game, and no test, differently.
TEST_F(GameStateTest, TheProgramStartsWithTheValuesResetGameStateGives) {
    EXPECT_EQ(startValues(), valuesAtProgramStart);
}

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
