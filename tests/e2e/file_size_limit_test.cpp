// A file-size limit (ulimit -f) in force when the real program writes: the
// write fails and is said in one line, like a full disk, and the program
// plays on. The system's default for a write past the limit is to end the
// process at once, so the launch leaves that default in place: only the
// program's own handling keeps it alive.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "hand.h"
#include "launch.h"
#include "program_under_test.h"

namespace fs = std::filesystem;

TEST(FileSizeLimit, SavingTheSettingsPastItIsSaidAndThePlayGoesOn) {
    fs::path install = copyOfTheInstall("file-size-limit");
    // A line of the player's own that the rewrite keeps: the new file would
    // pass the limit, while the program's one line of complaint stays under it.
    const std::string settings = "mute no\nnote " + std::string(600, 'n') + "\n";
    writeScratchSettings(settings);
    fs::path folder = fs::temp_directory_path() /
                      ("brickfall-test-home-" + std::to_string(getpid())) / "config" / "brickfall";
    Launch launch{{}, {}, false};
    launch.fileSizeLimit = 400;
    Started game = start(install / "brickfall", launch);
    Hand hand;
    hand.moveTo(300); // over the window, where the keys go with no window manager
    ASSERT_NE(waitForGameWindow(hand.display, game.pid, 10000), 0u);
    hand.press(XK_m);
    EXPECT_TRUE(waitUntil([&] {
        return fileText(game.errorFile).find("File too large") != std::string::npos;
    })) << "the failed save was never said";
    hand.pressEscape();
    Ending ending = waitForEnd(game, 5000);
    EXPECT_EQ(ending.status, 0) << "ended by the limit's signal, or failed: " << ending.status;
    EXPECT_EQ(std::count(ending.standardError.begin(), ending.standardError.end(), '\n'), 1)
        << ending.standardError;
    EXPECT_EQ(fileText(folder / "settings.txt"), settings);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("brickfall-tmp"), std::string::npos)
            << "a temporary was left beside the settings: " << entry.path();
    forgetScratchHome();
    fs::remove_all(install);
}
