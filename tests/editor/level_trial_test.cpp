// Trying a level from the editor: the game's own frames on the cells in
// memory, which presses made in the editor do not disturb, until Escape or
// the last life lost; then the editor's cells and pointer as they were and
// the game's state put back.
#include <gtest/gtest.h>

#include "editor/level_trial.h"
#include "game/start_up.h"
#include "game_fixture.h"

namespace {

// What the trial's frames saw, taken after each present; a plain function
// is what afterPresent takes.
struct Watch {
    int frames = 0;
    int escapeAfter = 0; // frames, or 0 to let the trial run on
    int blocksSeen = -1;
    int levelsLoaded = 0; // times the level began afresh (its serve pause started)
    bool pausedAtAll = false;
    float lastStartDelay = 0;
    void (*during)() = nullptr; // what the test does at each frame
};
Watch watch;

void watchTheTrial() {
    ++watch.frames;
    scripted::clock += 16;
    watch.blocksSeen = blocksLeft;
    if (scripted::gamePaused) { // a paused trial presents no more frames to watch: end it
        watch.pausedAtAll = true;
        scripted::pendingKeyHits[virtualKeyEscape] = 1;
    }
    if (startDelay > watch.lastStartDelay)
        ++watch.levelsLoaded;
    watch.lastStartDelay = startDelay;
    if (watch.during)
        watch.during();
    if (watch.escapeAfter != 0 && watch.frames >= watch.escapeAfter) {
        scripted::pendingKeyHits[virtualKeyEscape] = 1;
        scripted::calls.clear(); // the log keeps its first calls only: see the trial's last
    }
}

class LevelTrial : public GameTest {
  protected:
    EditedLevel level;

    void SetUp() override {
        GameTest::SetUp();
        openGameWindow(); // as the editor has it: the window, every image and sound
        level.name = "mine";
        level.cells.fill(0);
        level.cells[static_cast<std::size_t>(cellIndex(5, 5))] = 1;
        watch = Watch{};
        scripted::afterPresent = watchTheTrial;
    }
};

} // namespace

TEST_F(LevelTrial, PlaysTheCellsInMemoryUnderItsOwnTitleAndPutsEverythingBack) {
    watch.escapeAfter = 200; // past the serve pause: the ball is in play
    LevelCells before = level.cells;
    tryLevel(level, "mine/a.txt");
    EXPECT_EQ(watch.frames, 200);
    EXPECT_EQ(watch.blocksSeen, 1) << "the painted block, not a file's level";
    EXPECT_EQ(scripted::windowTitle,
              "Brickfall \xE2\x80\x94 trying mine/a.txt (Escape goes back to the editor)");
    EXPECT_EQ(level.cells, before);
    EXPECT_EQ(setList.count(), 0) << "the game's state put back";
    ASSERT_FALSE(scripted::calls.empty());
    EXPECT_EQ(scripted::calls.back(), "showPointer") << "the editor points again";
}

TEST_F(LevelTrial, PressesMadeInTheEditorNeitherPauseNorServe) {
    scripted::pendingPauseHits = 1;
    scripted::pendingFocusLosses = 1;
    scripted::pendingButtonHits[leftMouseButton] = 1;
    watch.escapeAfter = 30;
    tryLevel(level, "mine/a.txt");
    EXPECT_FALSE(watch.pausedAtAll);
    EXPECT_GT(watch.lastStartDelay, 0) << "the serve pause was cut short by an old click";
}

TEST_F(LevelTrial, AClearedLevelStartsAgainAndTheLastLifeLostEndsTheTrialNotTheProgram) {
    // The level's one block broken at once: the trial's set of one level
    // goes round to its start again.
    watch.during = [] {
        if (watch.frames == 5)
            grid[cellIndex(5, 5)] = 0, blocksLeft = 0;
        if (watch.frames == 400) // and then every life spent
            lives = 0, balls.clear();
    };
    tryLevel(level, "mine/a.txt"); // returns: no ProgramEnded thrown
    EXPECT_GE(watch.levelsLoaded, 2);
    EXPECT_LT(watch.frames, 2000) << "the lost last life ended the trial";
    EXPECT_EQ(setList.count(), 0);
}
