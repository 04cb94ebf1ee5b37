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
        << ", deathTimer " << deathTimer << ", escapeTimer " << escapeTimer << ", balls "
        << balls.count() << ", powerUps " << powerUps.count() << ", lasers " << lasers.count()
        << ", setList " << setList.count();
    return out.str();
}

// Read as the test program starts, before any test has changed them.
const std::string valuesAtProgramStart = startValues();

} // namespace

// Two spare lives at level 0, the ball's base speed 300, the paddle 64 wide
// at 300, every timer stopped, nothing held, the grid and lists empty: as the
// program starts, and as the tests' clean slate puts it back.
TEST_F(GameStateTest, TheProgramStartsWithTwoSpareLivesAtLevelZeroAndNothingInPlay) {
    const std::string expected =
        "lives 2, level 0, ballSpeed 300, laserCooldown 0, deltaTime 0, lastMillis 0, cells 0, "
        "blocksLeft 0, skipOpen 0, paddleX 300, powers 0, paddleWidth 64, enlargeTimer 0, "
        "startDelay 0, deathTimer 0, escapeTimer 0, balls 0, powerUps 0, lasers 0, setList 0";
    EXPECT_EQ(valuesAtProgramStart, expected);
    EXPECT_EQ(startValues(), expected);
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
