// How a run starts, on the desktop and in the browser alike: --continue
// within the set as it is now, --level past the end refused in one line,
// and the settings read, or not, as the plan says.

#include "game/player_settings.h"
#include "program/program_state.h"
#include "program/run_start.h"
#include "settings_game_test.h"

namespace {

class RunStart : public SettingsGameTest {
  protected:
    // Lists level1 up to the given count, one name a line, so 3 gives level1, level2 and level3;
    // only the length of the list matters to these tests.
    void writeSetOf(int levels) {
        std::string names;
        for (int i = 1; i <= levels; ++i)
            names += "level" + std::to_string(i) + "\n";
        writeSetList(names);
    }
};

} // namespace

TEST_F(RunStart, ContinueIsTheFurthestLevelWithinTheSetAsItIsNow) {
    struct Case {
        const char* settings;
        int levelsInSet;
        int expected;
    };
    // Kept progress counts only under the same set name and is capped at the set's length:
    // furthest 5 stays 5 of 8, becomes 3 of 3, and falls back to 1 when kept for "elsewhere".
    const Case cases[] = {
        {"furthest 5 shipped\n", 8, 5},
        {"furthest 5 shipped\n", 3, 3}, // the set grew shorter since
        {"furthest 5 elsewhere\n", 8, 1},
        {"", 8, 1}, // never played
    };
    for (const Case& c : cases) {
        write(c.settings);
        writeSetOf(c.levelsInSet);
        readPlayerSettings();
        EXPECT_EQ(continueLevel("shipped"), c.expected) << c.settings << c.levelsInSet;
        EXPECT_EQ(setList.count(), 0) << "the set list is counted, not read into the game's";
    }
}

TEST_F(RunStart, ALevelPastTheEndIsAUsageErrorNamingTheSetList) {
    writeSetOf(2);
    // Only a UsageError is caught, so an exception of another type still fails the test.
    try {
        startAtLevel(3);
        FAIL() << "level 3 of 2 started";
    } catch (const UsageError& error) {
        EXPECT_STREQ(error.what(), "--level 3: the set list resources/setlist.txt has 2 levels");
    }
    // Emptied so that the count of 2 below can come only from the start that succeeds. Levels are
    // numbered from 1 in the call but from 0 in `level`, so level 2 is index 1.
    setList.clear();
    startAtLevel(2);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(setList.count(), 2);
}

TEST_F(RunStart, APlanReadsTheSettingsAndKeepsProgressOnlyWhenItPlaysForThePlayer) {
    write("scale 3\nfurthest 2 shipped\n");
    writeSetOf(4);
    Options played;
    played.continueGame = true;
    // The level to continue from is written back into the options: furthest 2 lies within the 4
    // levels, so startLevel becomes 2.
    prepareRun(played, RunPlan{.setName = "shipped", .replayName = "", .readSettings = true});
    EXPECT_EQ(played.startLevel, 2);
    EXPECT_EQ(scripted::presentation.scale, 3);

    // Both resets are needed, or the scale of 3 read above could pass for one the replay had read.
    // The settings file stays on disk.
    resetProgramState();
    scripted::reset();
    Options replayed;
    prepareRun(replayed,
               RunPlan{.setName = "shipped", .replayName = "game.bfr", .readSettings = false});
    EXPECT_EQ(scripted::presentation.scale, 1) << "a headless replay reads no settings";
    // Index 3 is the fourth level, past the furthest 2 in the file, so keeping progress here would
    // change the text.
    level = 3;
    keepPlayerSettings();
    EXPECT_EQ(text(), "scale 3\nfurthest 2 shipped\n") << "a replay keeps no progress";
}

TEST_F(RunStart, TheRunsLastLineSaysHowFarItGotWhatIsKeptAndHowItEnded) {
    write("furthest 7 shipped\n");
    writeSetOf(9);
    readPlayerSettings();
    startAtLevel(3);
    EXPECT_EQ(runEndLine("shipped", true),
              "you reached level 3 of 9; the furthest kept for --continue is level 7; the game "
              "ended with the last life");
    // Index 8 is the ninth level, beyond the 7 read from the settings, so both numbers in the line
    // become 9.
    level = 8;
    EXPECT_EQ(runEndLine("shipped", false),
              "you reached level 9 of 9; the furthest kept for --continue is level 9; you left "
              "with Escape")
        << "a level further than the settings kept is the furthest";
}
