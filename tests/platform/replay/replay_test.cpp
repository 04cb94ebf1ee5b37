// A whole game on the scripted device: a scripted player steers the mouse
// frame by frame, as a person would, and the game runs its real frames. The
// golden replays (tests/replays) pin whole games exactly; this one remains
// for what they do not reach: clearing the last level of the set wraps to
// the first.
#include <algorithm>
#include <cmath>

#include "game_fixture.h"

namespace {

int columnCentreOfNearestBlock(float fromX) {
    int best = -1;
    float bestDistance = 1e9f;
    for (int cell = 0; cell < gridCells; ++cell) {
        if (grid[cell] <= 0)
            continue;
        float centre = static_cast<float>(cell % gridColumns * cellWidth + 16);
        if (std::abs(centre - fromX) < bestDistance) {
            bestDistance = std::abs(centre - fromX);
            best = static_cast<int>(centre);
        }
    }
    return best;
}

// Puts the paddle under the ball so that it bounces towards the nearest block.
int pointerToSteer(const Ball& ball) {
    float ballCentre = ball.x + 4;
    int target = columnCentreOfNearestBlock(ballCentre);
    float towards = target < 0 ? 0 : std::clamp((target - ballCentre) / 300.0f, -0.35f, 0.35f);
    if (std::abs(towards) < 0.08f)
        towards =
            towards < 0 ? -0.08f : 0.08f; // never straight up: that would bounce in one column
    float hitAt = 0.5f + towards;         // where on the paddle the ball should land, 0..1
    return static_cast<int>(ball.x + 8 - hitAt * (paddleWidth + 8));
}

// The free ball lowest on the screen and coming down, else the first ball.
const Ball* ballToFollow() {
    const Ball* chosen = nullptr;
    for (int i = 0; i < balls.count(); ++i) {
        const Ball& ball = balls.item(i);
        if (ball.stuck == 0 && ball.yVel > 0 && (!chosen || ball.y > chosen->y))
            chosen = &ball;
    }
    return chosen ? chosen : (balls.count() ? &balls.item(0) : nullptr);
}

class ReplayGame : public GameTest {
  protected:
    // One frame of the scripted player: steer under the ball, release a stuck one.
    void playFrame() {
        if (const Ball* ball = ballToFollow())
            scripted::steeringX = pointerToSteer(*ball);
        // Stay inside the window: an open exit is not taken by accident.
        scripted::steeringX =
            std::clamp(scripted::steeringX, 0, static_cast<int>(768 - paddleWidth));
        for (int i = 0; i < balls.count(); ++i)
            if (balls.item(i).stuck == 1)
                scripted::pendingButtonHits[leftButton] = 1;
        frame(16);
    }
};

} // namespace

TEST_F(ReplayGame, APlayerKeepingTheBallInPlayClearsEachLevelAndTheSetWraps) {
    startWithLevels({levelText({"", "", "", "000000001111111100000000"}),
                     levelText({"", "", "000000000001100000000000", "000000000011110000000000"})});
    std::vector<int> levelsSeen = {level};
    int frames = 0;
    while (levelsSeen.size() < 3 && frames < 60 * 180) {
        int before = level;
        playFrame();
        ++frames;
        if (level != before) {
            levelsSeen.push_back(level);
            ASSERT_EQ(balls.count(), 1) << "each new level starts with its served ball";
            EXPECT_EQ(balls.item(0).stuck, 1);
            EXPECT_EQ(balls.item(0).x, 356.0f);
            EXPECT_EQ(startDelay, 2.5f);
        }
    }
    EXPECT_EQ(levelsSeen, (std::vector<int>{0, 1, 0})) << "after " << frames << " frames";
    EXPECT_EQ(lives, 2) << "the player never lost the ball";
    EXPECT_EQ(blocksLeft, 8);
    EXPECT_GE(playsOf(blockSound), 8 + 6);
    EXPECT_EQ(playsOf(startSound), 3);
}
