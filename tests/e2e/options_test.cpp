// The options that need the game to run, with the real program under Xvfb:
// a folder of the user's own levels, a start level, and playing mute.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "launch.h"
#include "picture_checks.h"
#include "program_under_test.h"

namespace fs = std::filesystem;

namespace {

constexpr int cells = 768; // 24 columns by 32 rows

// A level whose blocks are the cells for which `block` is true.
std::string levelOf(bool (*block)(int column, int row)) {
    std::string text;
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 24; ++column)
            text += block(column, row) ? '1' : '0';
        text += '\n';
    }
    return text;
}

// Two levels that share no block: a row along the top, and a diagonal.
fs::path twoLevelFolder(const fs::path& parent) {
    fs::path folder = parent / "mylevels";
    fs::create_directories(folder);
    std::ofstream(folder / "setlist.txt") << "top-row\ndiagonal\n";
    std::ofstream(folder / "top-row.txt") << levelOf([](int, int row) { return row == 1; });
    std::ofstream(folder / "diagonal.txt")
        << levelOf([](int column, int row) { return row == column + 2; });
    return folder;
}

class Options : public ::testing::Test {
  protected:
    fs::path install =
        copyOfTheInstall(::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override { fs::remove_all(install); }
};

} // namespace

TEST_F(Options, LevelsAndLevelPlayTheFoldersNthLevel) {
    twoLevelFolder(install);
    ProgramUnderTest game((install / "brickfall").string(), install.string(), "",
                          {"--levels", "mylevels", "--level", "2", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    Screenshot shot = game.screenshot();
    const Image* block = shippedImage("block.png");
    for (int cell = 0; cell < cells; ++cell) {
        int column = cell % 24, row = cell / 24;
        if (row == column + 2)
            EXPECT_EQ(mismatchedPixels(shot, block, column * 32, row * 16), 0) << "cell " << cell;
        else
            EXPECT_EQ(shot.at(column * 32 + 16, row * 16 + 8), 0u) << "cell " << cell;
    }
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

// A set the checker would fault still plays as it is, after one line on
// standard error; the recording of such a game replays, without that line.
TEST_F(Options, ASetWithAProblemPlaysAfterOneLineNamingItAndReplays) {
    fs::path folder = twoLevelFolder(install);
    std::ofstream(folder / "setlist.txt") << "top-row\n\ndiagonal\n";
    fs::path recording = install / "game.bfr";
    ProgramUnderTest game((install / "brickfall").string(), install.string(), "",
                          {"--levels", "mylevels", "--mute", "--record", recording.string()});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    Screenshot shot = game.screenshot();
    const Image* block = shippedImage("block.png");
    for (int column = 0; column < 24; ++column)
        EXPECT_EQ(mismatchedPixels(shot, block, column * 32, 16), 0) << "the first level's row";
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
    EXPECT_EQ(game.standardError(),
              "brickfall: mylevels/setlist.txt: line 2: blank line: an empty name, so the game "
              "looks for a level file named \".txt\" (brickfall --check-levels --levels mylevels "
              "lists every problem)\n");

    Launch replay{.arguments = {"--replay", recording.string(), "--headless"}, .environment = {}};
    Ending replayed = waitForEnd(start(install / "brickfall", replay, install), 10000);
    EXPECT_EQ(replayed.status, 0) << replayed.standardError;
    EXPECT_EQ(replayed.standardError, "");
    EXPECT_EQ(replayed.standardOutput.rfind("frames ", 0), 0u) << replayed.standardOutput;
}

TEST_F(Options, ALevelPastTheEndOfTheSetListIsAUsageError) {
    twoLevelFolder(install);
    Launch launch;
    launch.arguments = {"--levels", "mylevels", "--level", "3"};
    Ending ending = waitForEnd(start(install / "brickfall", launch, install), 5000);
    EXPECT_EQ(ending.status, 2);
    EXPECT_EQ(ending.standardError,
              "brickfall: --level 3: the set list mylevels/setlist.txt has 2 levels (see "
              "brickfall --help)\n");
}

TEST_F(Options, AFolderWithoutASetListIsNamedAsGiven) {
    fs::create_directories(install / "mylevels");
    Launch launch;
    launch.arguments = {"--levels", "mylevels"};
    Ending ending = waitForEnd(start(install / "brickfall", launch, install), 5000);
    EXPECT_EQ(ending.status, 255);
    EXPECT_EQ(ending.standardError, "brickfall: --levels mylevels: no setlist.txt in it "
                                    "(brickfall --edit mylevels makes a level set there)\n");
}

TEST_F(Options, MuteOpensNoSoundDevice) {
    struct Case {
        std::vector<std::string> arguments;
        bool audioWritten;
    };
    for (const Case& c : {Case{{}, true}, Case{{"--mute"}, false}}) {
        SCOPED_TRACE(c.arguments.empty() ? "with sound" : "mute");
        fs::path audio = install / "audio.raw";
        fs::remove(audio);
        Launch launch{.arguments = c.arguments,
                      .environment = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio}}};
        Ending ending = waitForEnd(start(install / "brickfall", launch), 1500);
        EXPECT_EQ(ending.status, -1) << "still playing: " << ending.standardError;
        EXPECT_EQ(fs::exists(audio), c.audioWritten);
    }
}

// --continue reads the shipped set list from the program's folder before the
// recording starts; a recording named on the command line is still the
// user's, beside where they started the program.
TEST_F(Options, ARecordingIsWrittenWhereTheProgramWasStartedEvenWithContinue) {
    fs::path startedIn = install / "elsewhere";
    fs::create_directories(startedIn);
    ProgramUnderTest game((install / "brickfall").string(), startedIn.string(), "",
                          {"--continue", "--record", "game.bfr", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    game.pressEscape();
    ASSERT_EQ(game.waitForExit(10000), 0) << game.standardError();
    EXPECT_TRUE(fs::exists(startedIn / "game.bfr"));
    EXPECT_FALSE(fs::exists(install / "game.bfr")) << "written into the program's folder";
}
