// Each reset puts back exactly its lifetimes: a new level clears the level's
// own state and the powers; a lost life clears the bolts and the powers, and
// an open exit stays open; nothing of the whole game or the phase goes with
// either.
#include <sstream>

#include "game_fixture.h"

namespace {

class GameLifetimesTest : public GameTest {
  protected:
    // Every variable away from its start value, as deep in a game.
    void playDeep() {
        laserCooldown = 0.5f;
        startDelay = 1;
        deathTimer = 1.5f;
        enlargeTimer = 4;
        escapeTimer = 0.25f;
        deltaTime = 0.016f;
        paddleX = 500;
        paddleWidth = 100;
        powers = 2;
        ballSpeed = 450;
        skipOpen = 1;
        lives = 5;
        level = 7;
        blocksLeft = 3;
        lastMillis = 1234;
        grid[5] = 1;
        balls.append(Ball{});
        powerUps.append(PowerUp{});
        lasers.append(Laser{});
        setList.append("one");
    }
};

// The variables as text, in one line, to compare whole.
std::string state() {
    std::ostringstream out;
    out << "laserCooldown " << laserCooldown << ", startDelay " << startDelay << ", deathTimer "
        << deathTimer << ", enlargeTimer " << enlargeTimer << ", escapeTimer " << escapeTimer
        << ", deltaTime " << deltaTime << ", paddleX " << paddleX << ", paddleWidth " << paddleWidth
        << ", powers " << powers << ", ballSpeed " << ballSpeed << ", skipOpen " << skipOpen
        << ", lives " << lives << ", level " << level << ", blocksLeft " << blocksLeft
        << ", lastMillis " << lastMillis << ", grid[5] " << grid[5] << ", balls " << balls.count()
        << ", powerUps " << powerUps.count() << ", lasers " << lasers.count() << ", setList "
        << setList.count();
    return out.str();
}

} // namespace

TEST_F(GameLifetimesTest, ANewLevelClearsTheLevelsOwnStateAndThePowers) {
    playDeep();
    resetLevelState();
    EXPECT_EQ(state(), "laserCooldown 0.5, startDelay 1, deathTimer 1.5, enlargeTimer 0, "
                       "escapeTimer 0.25, deltaTime 0.016, paddleX 300, paddleWidth 64, powers 0, "
                       "ballSpeed 450, skipOpen 0, lives 5, level 7, blocksLeft 0, lastMillis "
                       "1234, grid[5] 0, balls 0, powerUps 0, lasers 1, setList 1");
}

TEST_F(GameLifetimesTest, ALostLifeClearsTheBoltsAndThePowersAndLeavesTheExitOpen) {
    playDeep();
    resetLifeState();
    EXPECT_EQ(state(), "laserCooldown 0.5, startDelay 1, deathTimer 1.5, enlargeTimer 0, "
                       "escapeTimer 0.25, deltaTime 0.016, paddleX 500, paddleWidth 64, powers 0, "
                       "ballSpeed 450, skipOpen 1, lives 5, level 7, blocksLeft 3, lastMillis "
                       "1234, grid[5] 1, balls 1, powerUps 0, lasers 0, setList 1");
}

TEST_F(GameLifetimesTest, TheWholeGamesResetPutsEverythingBack) {
    playDeep();
    resetGameState();
    EXPECT_EQ(state(), "laserCooldown 0, startDelay 0, deathTimer 0, enlargeTimer 0, "
                       "escapeTimer 0, deltaTime 0, paddleX 300, paddleWidth 64, powers 0, "
                       "ballSpeed 300, skipOpen 0, lives 2, level 0, blocksLeft 0, lastMillis 0, "
                       "grid[5] 0, balls 0, powerUps 0, lasers 0, setList 0");
}
