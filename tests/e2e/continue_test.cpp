// The window's title names the level as players count it, and --continue
// starts at the furthest level the settings file keeps for the set: the
// real program under Xvfb with a settings folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "program_under_test.h"
#include "settings_home.h"

namespace fs = std::filesystem;

namespace {

// A level of the given rows of 24 cells each, the rest of its 32 rows empty.
std::string levelWithBlockRows(int rows) {
    std::string text;
    for (int row = 0; row < 32; ++row)
        text += std::string(24, row < rows ? '1' : '0') + "\n";
    return text;
}

class TitleAndContinue : public SettingsHome {
  protected:
    // A run of the copy in its folder shows `title` (waited for), and Escape
    // ends it well, having said `error` and nothing else.
    void expectTitle(const std::vector<std::string>& arguments, const std::string& title,
                     const std::string& error = "") {
        Run run = startRun(arguments);
        EXPECT_EQ(run.window ? waitForTitle(hand.display, run.window, title) : "no window", title);
        Ending ending = quit(run);
        EXPECT_EQ(ending.status, 0);
        EXPECT_EQ(ending.standardError, error);
    }
};

} // namespace

TEST_F(TitleAndContinue, TheTitleNamesTheLevelAsPlayersCountIt) {
    struct Case {
        std::vector<std::string> arguments;
        const char* title;
    };
    const Case cases[] = {
        {{}, "Brickfall \u2014 level 1 of 30: First Light"},
        {{"--level", "3"}, "Brickfall \u2014 level 3 of 30: Checkers"},
        {{"--level", "30"}, "Brickfall \u2014 level 30 of 30: Keep"},
    };
    for (const Case& c : cases)
        expectTitle(c.arguments, c.title);
}

// Desktops that follow the freedesktop.org window-manager hints show
// _NET_WM_NAME, in UTF-8, in place of WM_NAME.
TEST_F(TitleAndContinue, TheTitleThatModernDesktopsShowIsTheSame) {
    Run run = startRun({});
    ASSERT_NE(run.window, 0u);
    const std::string title = "Brickfall \u2014 level 1 of 30: First Light";
    EXPECT_EQ(waitForTitle(hand.display, run.window, title), title);
    EXPECT_EQ(textProperty(hand.display, run.window, "_NET_WM_NAME"), title);
    EXPECT_EQ(quit(run).status, 0);
}

TEST_F(TitleAndContinue, ItStartsAtTheFurthestShippedLevelReached) {
    writeSettings("furthest 3 shipped\nfurthest 7 /somewhere/else\n");
    expectTitle({"--continue"}, "Brickfall \u2014 level 3 of 30: Checkers");
    expectTitle({}, "Brickfall \u2014 level 1 of 30: First Light");
}

// A first level with no block is cleared at once: play passes to level 2,
// the furthest reached, kept under the folder's own absolute path, whatever
// path the command line took to it.
TEST_F(TitleAndContinue, TheFurthestLevelOfAFolderIsKeptUnderItsPathAndClampedToItsLength) {
    fs::path folder = install / "mylevels";
    fs::create_directories(folder);
    std::ofstream(folder / "setlist.txt") << "first\nsecond\nthird\n";
    std::ofstream(folder / "first.txt") << levelWithBlockRows(0);
    std::ofstream(folder / "second.txt") << levelWithBlockRows(1);
    std::ofstream(folder / "third.txt") << levelWithBlockRows(2);
    fs::create_directory_symlink("mylevels", install / "linked");
    std::string keptName = fs::canonical(folder).string();

    expectTitle({"--levels", "mylevels"}, "Brickfall \u2014 level 2 of 3: Second",
                "brickfall: mylevels/first.txt: empty: no block, so the level is passed over at "
                "once (brickfall --check-levels --levels mylevels lists every problem)\n");
    EXPECT_TRUE(settingsHold("furthest 2 " + keptName)) << settingsText();

    // Now the first level holds blocks: only --continue passes it.
    std::ofstream(folder / "first.txt") << levelWithBlockRows(3);
    expectTitle({"--levels", "mylevels"}, "Brickfall \u2014 level 1 of 3: First");
    expectTitle({"--continue", "--levels", "./linked/"}, "Brickfall \u2014 level 2 of 3: Second");

    writeSettings("furthest 9 " + keptName + "\n"); // reached before the set was cut short
    expectTitle({"--continue", "--levels", "mylevels"}, "Brickfall \u2014 level 3 of 3: Third");
}
