// The settings the player changes in the game (F11 full screen, M sound) kept
// in $XDG_CONFIG_HOME/brickfall/settings.txt and used at the next start; the
// command line wins for its run and is not kept; a settings file that cannot
// be used, or a folder that cannot be written, costs one line and never the game.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "full_screen_granter.h"
#include "picture_checks.h"
#include "platform/files.h"
#include "program_under_test.h"
#include "settings_home.h"

namespace fs = std::filesystem;

namespace {

constexpr int gameSide = 768;                          // pixels
const ScreenArea gameArea{32, 32, gameSide, gameSide}; // the client area at the game's usual place
constexpr int screenSide = 1024;                       // tests/with_xvfb.sh's screen
// A folder any user may read and enter, whatever the umask: the runs as
// another user must reach their settings file.
constexpr fs::perms openFolder = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;

class KeptSettings : public SettingsHome {};

} // namespace

TEST_F(KeptSettings, FullScreenAndSoundChangedInPlayAreKeptButTheCommandLineIsNot) {
    FullScreenGranter windowManager;
    Run first = startRun({});
    ASSERT_NE(first.window, 0u);
    EXPECT_EQ(clientAreaOf(hand.display, first.window).width, gameSide);
    hand.press(XK_F11);
    EXPECT_TRUE(waitUntil([&] {
        return clientAreaOf(hand.display, first.window).width == screenSide;
    })) << "F11: the whole screen";
    Ending ending = quit(first);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.standardError, "");
    EXPECT_TRUE(settingsHold("fullscreen yes")) << settingsText();
    EXPECT_TRUE(settingsHold("mute no")) << settingsText();

    Run second = startRun({});
    ASSERT_NE(second.window, 0u);
    EXPECT_TRUE(waitUntil([&] {
        ScreenArea shown = clientAreaOf(hand.display, second.window);
        return shown.width == screenSide && shown.height == screenSide;
    })) << "full screen from the start, as the window manager answers";
    hand.press(XK_m);
    EXPECT_TRUE(waitUntil([&] { return settingsHold("mute yes"); })) << settingsText();
    EXPECT_EQ(quit(second).status, 0);
    EXPECT_TRUE(settingsHold("fullscreen yes")) << settingsText();
    EXPECT_TRUE(settingsHold("mute yes")) << settingsText();

    // --scale 2 wins over the kept full screen for this run only.
    Run third = startRun({"--scale", "2"});
    ASSERT_NE(third.window, 0u);
    EXPECT_EQ(clientAreaOf(hand.display, third.window).width, 2 * gameSide);
    hand.press(XK_m); // a change that writes the file
    EXPECT_TRUE(waitUntil([&] { return settingsHold("mute no"); })) << settingsText();
    EXPECT_EQ(quit(third).status, 0);
    EXPECT_TRUE(settingsHold("scale 1")) << settingsText();
    EXPECT_TRUE(settingsHold("fullscreen yes")) << settingsText();
    EXPECT_TRUE(settingsHold("mute no")) << settingsText();
}

// Each file would ask for scale 2 were it read: the window's size shows the
// defaults were used instead. (A bad value costs only its own line: the
// settings tests in process show that.)
TEST_F(KeptSettings, AFileThatCannotBeUsedGivesTheDefaultsAndOneLineNamingIt) {
    struct Case {
        const char* name;
        void (*spoil)(const fs::path& file);
        const char* reason;
        bool asAnotherUser = false;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "scale 2"); },
         "not a regular file"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"binary garbage",
         [](const fs::path& f) { std::ofstream(f) << "scale 2\n\x7f\x01\x02\xff\xfe\n"; },
         "line 2: not text"},
        {"over 64 KiB",
         [](const fs::path& f) {
             std::ofstream(f) << "scale 2\n" << std::string(64 * 1024, '#') << "\n";
         },
         "larger than the 64 KiB a settings file may be"},
        {"unreadable to its user",
         [](const fs::path& f) {
             std::ofstream(f) << "scale 2\n";
             fs::permissions(f, fs::perms::none);
         },
         "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(configHome);
        fs::create_directories(settingsFile().parent_path());
        fs::permissions(configHome, openFolder);
        fs::permissions(settingsFile().parent_path(), openFolder);
        c.spoil(settingsFile());
        Run run = startRun({}, c.asAnotherUser);
        ASSERT_NE(run.window, 0u) << waitForEnd(run.started, 0).standardError;
        EXPECT_EQ(clientAreaOf(hand.display, run.window).width, gameSide);
        Ending ending = quit(run);
        EXPECT_EQ(ending.status, 0);
        EXPECT_EQ(ending.standardError,
                  "brickfall: " + settingsFile().string() + ": " + c.reason +
                      "; the defaults are used and the file is left as it is\n");
    }
}

// A settings folder that cannot be written: the game plays on, and the first
// change that cannot be kept says so, once however many follow, and nothing
// else is said.
TEST_F(KeptSettings, AFolderThatCannotBeWrittenIsSaidOnceAndPlayGoesOn) {
    struct Case {
        const char* name;
        fs::path home;         // XDG_CONFIG_HOME
        fs::path missedFolder; // the folder it fails to make
        const char* reason;
        bool asAnotherUser; // as root any folder could be written
    };
    const Case cases[] = {
        {"a folder of another user", install / "theirs", install / "theirs" / "brickfall",
         "Permission denied", true},
        {"a path under a regular file", install / "a-file" / "config",
         install / "a-file" / "config", "Not a directory", false},
    };
    fs::create_directories(install / "theirs");
    fs::permissions(install / "theirs", openFolder); // root's: others may not write
    std::ofstream(install / "a-file") << "not a folder\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configHome = c.home;
        Run run = startRun({}, c.asAnotherUser);
        ASSERT_NE(run.window, 0u) << waitForEnd(run.started, 0).standardError;
        for (int change = 0; change < 3; ++change)
            hand.press(XK_m);
        // The game takes its keys in order: once P's pause shows, the three
        // changes before it have been tried.
        hand.press(XK_p);
        EXPECT_TRUE(waitUntil([&] { return pauseSignShown(screenOf(hand.display, gameArea)); }));
        EXPECT_NE(gameWindowOf(hand.display, run.started.pid), 0u) << "still playing";
        Ending ending = quit(run);
        EXPECT_EQ(ending.status, 0);
        fs::path file = c.home / "brickfall" / "settings.txt";
        EXPECT_EQ(ending.standardError, "brickfall: settings cannot be saved: " + file.string() +
                                            ": cannot make the folder " + c.missedFolder.string() +
                                            ": " + c.reason + "; the settings are not saved\n");
    }
}

// A scale kept on a larger screen: this one has room for 1 only. The window
// opens at 1, and the kept 3 is not lost when another setting is written.
TEST_F(KeptSettings, AKeptScaleTooLargeForThisScreenOpensAtOneThatFitsAndStaysKept) {
    writeSettings("scale 3\nmute no\n");
    Run run = startRun({});
    ASSERT_NE(run.window, 0u);
    EXPECT_EQ(clientAreaOf(hand.display, run.window).width, gameSide);
    hand.press(XK_m);
    EXPECT_TRUE(waitUntil([&] { return settingsHold("mute yes"); })) << settingsText();
    EXPECT_EQ(quit(run).status, 0);
    EXPECT_TRUE(settingsHold("scale 3")) << settingsText();
}

// Another copy of the game holding the settings, as it does while it writes
// them: this one plays on, writes its change once they are free, and at its
// end waits only so long before saying in one line that a change is lost.
TEST_F(KeptSettings, AnotherCopyHoldingTheSettingsNeverHoldsUpPlayAndIsWaitedForOnlySoLong) {
    writeSettings("mute no\n");
    FolderLock otherCopy;
    std::string why;
    const std::string folder = settingsFile().parent_path().string();
    ASSERT_EQ(lockFolder(folder, 0, otherCopy, why), LockTaken::taken) << why;
    Run run = startRun({});
    ASSERT_NE(run.window, 0u);
    auto paused = [&] { return pauseSignShown(screenOf(hand.display, gameArea)); };
    hand.press(XK_m);
    hand.press(XK_p);
    ASSERT_TRUE(waitUntil(paused)); // in order: M was taken, and its write tried
    EXPECT_EQ(settingsText(), "mute no\n");
    hand.press(XK_p);
    EXPECT_TRUE(waitUntil([&] { return !paused(); })) << "no frame waits for the other copy";
    otherCopy.release();
    EXPECT_TRUE(waitUntil([&] { return settingsHold("mute yes"); })) << settingsText();

    // The game may still hold them a moment after its rename.
    ASSERT_EQ(lockFolder(folder, 10000, otherCopy, why), LockTaken::taken) << why;
    hand.press(XK_m);
    hand.pressEscape();
    Ending ending = waitForEnd(run.started, 30000);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.standardError,
              "brickfall: settings cannot be saved: " + settingsFile().string() +
                  ": another copy of brickfall held them to the end of this "
                  "run; the changes of this run are not saved\n");
    EXPECT_TRUE(settingsHold("mute yes")) << settingsText();
}
