// Whole games on the scripted device: a scripted player steers the mouse
// frame by frame, as a person would, and the game runs its real frames.
#include <algorithm>
#include <cmath>
#include <set>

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

// A falling capsule about to reach the paddle's line, if any.
const PowerUp* capsuleToCatch() {
    for (int i = 0; i < powerUps.count(); ++i) {
        const PowerUp& capsule = powerUps.item(i);
        if (capsule.y > 640 && capsule.y < 712)
            return &capsule;
    }
    return nullptr;
}

bool ballNearThePaddle() {
    for (int i = 0; i < balls.count(); ++i)
        if (balls.item(i).stuck == 0 && balls.item(i).y > 600 && balls.item(i).yVel > 0)
            return true;
    return false;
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
    // One frame of the scripted player: catch a capsule when the balls allow,
    // else steer; release stuck balls unless a capsule is on its way.
    void playFrame(bool wantCapsules) {
        const PowerUp* capsule = wantCapsules ? capsuleToCatch() : nullptr;
        const Ball* ball = ballToFollow();
        if (capsule && !ballNearThePaddle())
            scripted::pointerX = static_cast<int>(capsule->x) - 16;
        else if (ball)
            scripted::pointerX = pointerToSteer(*ball);
        // Stay inside the window: an open exit is not taken by accident.
        scripted::pointerX = std::clamp(scripted::pointerX, 0, static_cast<int>(768 - paddleWidth));
        bool capsuleFalling = wantCapsules && powerUps.count() > 0;
        bool anyStuck = false;
        for (int i = 0; i < balls.count(); ++i)
            anyStuck |= balls.item(i).stuck == 1;
        if ((anyStuck && !capsuleFalling) || (powers & powerLaser))
            scripted::pendingClicks = 1;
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
        playFrame(false);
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

TEST_F(ReplayGame, APlayerWhoMissesThreeTimesEndsTheGameWithStatusZero) {
    startWithLevels({levelText({"", "", "", "000000001111111100000000"})});
    int status = -1;
    try {
        for (int frames = 0; frames < 60 * 120; ++frames) {
            const Ball* ball = ballToFollow();
            // Keep the paddle away from the ball's side of the window.
            scripted::pointerX = ball && ball->x < 384 ? 704 : 0;
            scripted::pendingClicks = 1;
            frame(16);
        }
    } catch (const ProgramEnded& ended) {
        status = ended.status;
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(playsOf(dieSound), 3);
    EXPECT_EQ(playsOf(startSound), 3) << "the level's load and two serves";
    EXPECT_EQ(lives, -1);
}

TEST_F(ReplayGame, APlayerCatchesEveryKindOfCapsuleAndTheLaserBreaksBlocks) {
    // Capsule blocks low in the field, plain blocks above; the laser capsule comes last.
    startWithLevels({levelWithRows({{1, "111111111111111111111111"},
                                    {2, "111111111111111111111111"},
                                    {17, "000302000504000700080000"},
                                    {21, "000000000000000000000600"}})});
    std::set<int> caught;
    int frames = 0;
    int blocksByBolts = 0;
    while (frames < 60 * 300 && playsOf(startSound) == 1) { // until the level is cleared
        std::vector<PowerUp> before(powerUps.items.begin(), powerUps.items.end());
        int blocksBefore = blocksLeft;
        int boltsBefore = lasers.count();
        float deathBefore = deathTimer;
        playFrame(true);
        ++frames;
        bool listCleared = deathTimer > deathBefore || escapeTimer > 0 || level != 0;
        if (!listCleared &&
            powerUps.count() < static_cast<int>(before.size()) + (blocksBefore - blocksLeft)) {
            for (const PowerUp& old : before) {
                bool stillThere = false;
                for (const PowerUp& now : powerUps.items)
                    stillThere |= now.x == old.x && now.power == old.power;
                if (!stillThere)
                    caught.insert(old.power);
            }
        }
        if (lasers.count() < boltsBefore && blocksLeft < blocksBefore)
            blocksByBolts += blocksBefore - blocksLeft;
    }
    std::set<int> everyKind = {powerEnlarge, powerCatch, powerDuplicate, powerSlow,
                               powerLaser,   powerLife,  powerSkip};
    EXPECT_EQ(caught, everyKind) << "after " << frames << " frames";
    EXPECT_EQ(playsOf(startSound), 2) << "the player cleared the level";
    EXPECT_GE(blocksByBolts, 4) << "the laser broke blocks";
    EXPECT_GE(playsOf(laserSound), 2);
    EXPECT_EQ(playsOf(enlargeSound), 1);
    EXPECT_GE(playsOf(lifeSound), 1);
}
