// The state's digest, which pins every recorded game: any variable or any
// field of a record that differs gives another digest, floats by their bits;
// what cannot differ between two runs of one recording (an image pointer, the
// set list's names) is left out. And the replay's one line of the end state.
#include <functional>

#include "game_fixture.h"
#include "state/game_digest.h"

namespace {

class GameDigest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        addOneOfEachRecord();
    }
    // A ball, a capsule and a bolt, so every field of each is digested.
    static void addOneOfEachRecord() {
        balls.append(Ball{100, 200, nullptr, 30, -40, 250, 0, 0});
        powerUps.append(PowerUp{10, 20, powerLaser, 3, 0.5f, nullptr});
        lasers.append(Laser{50, 60});
    }
};

struct Change {
    const char* what;
    std::function<void()> make;
};

} // namespace

TEST_F(GameDigest, EveryVariableAndEveryRecordFieldChangesIt) {
    const Change changes[] = {
        {"lives", [] { lives += 1; }},
        {"level", [] { level += 1; }},
        {"ballSpeed", [] { ballSpeed += 1; }},
        {"laserCooldown", [] { laserCooldown = 0.25f; }},
        {"deltaTime", [] { deltaTime = 0.016f; }},
        {"lastMillis", [] { lastMillis += 1; }},
        {"a grid cell", [] { grid[cellIndex(3, 4)] = 2; }},
        {"blocksLeft", [] { blocksLeft += 1; }},
        {"skipOpen", [] { skipOpen = 1; }},
        {"paddleX", [] { paddleX += 1; }},
        {"paddleWidth", [] { paddleWidth += 1; }},
        {"powers", [] { powers |= powerCatch; }},
        {"enlargeTimer", [] { enlargeTimer = 1; }},
        {"startDelay", [] { startDelay = 1; }},
        {"deathTimer", [] { deathTimer = 1; }},
        {"escapeTimer", [] { escapeTimer = 1; }},
        {"a ball's x", [] { balls.item(0).x += 1; }},
        {"a ball's y", [] { balls.item(0).y += 1; }},
        {"a ball's xVel", [] { balls.item(0).xVel += 1; }},
        {"a ball's yVel", [] { balls.item(0).yVel += 1; }},
        {"a ball's magnitude", [] { balls.item(0).magnitude += 1; }},
        {"a ball held", [] { balls.item(0).stuck = 1; }},
        {"a ball's place on the paddle", [] { balls.item(0).xRelativeToPaddle = 5; }},
        {"another ball", [] { balls.append(Ball{}); }},
        {"a capsule's x", [] { powerUps.item(0).x += 1; }},
        {"a capsule's y", [] { powerUps.item(0).y += 1; }},
        {"a capsule's power", [] { powerUps.item(0).power = powerSlow; }},
        {"a capsule's frame", [] { powerUps.item(0).frame = 4; }},
        {"a capsule's timer", [] { powerUps.item(0).timer = 0.75f; }},
        {"no capsule", [] { powerUps.clear(); }},
        {"a bolt's x", [] { lasers.item(0).x += 1; }},
        {"a bolt's y", [] { lasers.item(0).y += 1; }},
        {"another bolt", [] { lasers.append(Laser{}); }},
        // The same number to the eye, not to the bits: two runs that differ
        // only so still differ.
        {"minus zero", [] { enlargeTimer = -0.0f; }},
    };
    for (const Change& change : changes) {
        resetGameState();
        addOneOfEachRecord();
        std::uint64_t before = gameStateDigest();
        change.make();
        EXPECT_NE(gameStateDigest(), before) << change.what;
    }
}

TEST_F(GameDigest, WhatCannotDifferBetweenTwoRunsOfARecordingIsLeftOut) {
    std::uint64_t before = gameStateDigest();
    balls.item(0).image = ballImage == nullptr ? reinterpret_cast<const Image*>(&before) : nullptr;
    setList.append("a level named otherwise");
    EXPECT_EQ(gameStateDigest(), before);
}

TEST_F(GameDigest, TheSummaryCountsTheLevelFromOneAndSaysWhenTheGameIsOver) {
    setList.append("one");
    setList.append("two");
    level = 1;
    lives = 2;
    blocksLeft = 7;
    std::string playing = gameSummary(120);
    EXPECT_EQ(playing.substr(0, playing.find(", state ")),
              "frames 120, level 2 of 2, spare lives 2, blocks left 7, balls 1");
    lives = -1;
    std::string over = gameSummary(121);
    EXPECT_EQ(over.substr(0, over.find(", state ")),
              "frames 121, level 2 of 2, spare lives 0, game over, blocks left 7, balls 1");
    EXPECT_EQ(over.size() - over.find(", state ") - 8, 16u) << "the digest in 16 hex digits";
}
