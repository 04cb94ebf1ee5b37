// What the game keeps from run to run: only what the player changed in play
// (an option on the command line stays out of the file), and the furthest
// level reached in the set, which only ever grows.
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "game/player_settings.h"
#include "platform/files.h"
#include "platform/settings_file.h"
#include "settings_game_test.h"

namespace fs = std::filesystem;

namespace {

class PlayerSettingsTest : public SettingsGameTest {
  protected:
    // Another copy of the game holding the settings folder, as it does while it writes.
    FolderLock otherCopy;
    void holdTheSettings() {
        std::string why;
        ASSERT_EQ(lockFolder(file().parent_path().string(), 0, otherCopy, why), LockTaken::taken)
            << why;
    }
    // The player's key in the game: M or F11, as the presentation then is.
    static void change(const Presentation& now) {
        scripted::presentation = now;
        scripted::presentationChangePending = true;
    }
};

// The ends of the pipes between this process and the other copy it forks:
// the hook that holds that copy's write is a plain function.
int toThisCopy = -1;
int toOtherCopy = -1;

void tellAndWait(const std::string&) {
    char byte = 'w';
    if (write(toThisCopy, &byte, 1) != 1 || read(toOtherCopy, &byte, 1) != 1)
        _exit(4);
}

} // namespace

TEST_F(PlayerSettingsTest, OnlyWhatThePlayerChangedInPlayIsKept) {
    write("scale 3\nmute no\n");
    readPlayerSettings();
    EXPECT_EQ(savedPresentation().scale, 3);
    startKeepingSettings(Presentation{2, false, false, false});   // --scale 2 for this run
    scripted::presentation = Presentation{2, false, true, false}; // M pressed
    scripted::presentationChangePending = true;
    keepPlayerSettings();
    EXPECT_TRUE(holds("mute yes"));
    EXPECT_TRUE(holds("scale 3")) << "the command line's scale is not kept";
}

TEST_F(PlayerSettingsTest, TheFurthestLevelOfTheSetOnlyGrows) {
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    keepProgressIn("shipped");
    keepPlayerSettings();
    EXPECT_FALSE(fs::exists(file())) << "the first level is where every game starts";

    level = 4;
    keepPlayerSettings();
    EXPECT_TRUE(holds("furthest 5 shipped"));
    level = 2;
    keepPlayerSettings();
    EXPECT_TRUE(holds("furthest 5 shipped"));
    EXPECT_EQ(furthestLevelReached("shipped"), 5);
    EXPECT_EQ(furthestLevelReached("elsewhere"), 0);
}

TEST_F(PlayerSettingsTest, ABadLineCostsOnlyItselfWhenTheSettingsAreWrittenBack) {
    write("furthest 12 shipped\nfurthest 7 /home/me/mylevels\nscale 7\n");
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    scripted::presentation = Presentation{1, false, true, false}; // M pressed
    scripted::presentationChangePending = true;
    keepPlayerSettings();
    EXPECT_TRUE(holds("mute yes"));
    EXPECT_TRUE(holds("furthest 12 shipped"));
    EXPECT_TRUE(holds("furthest 7 /home/me/mylevels"));
    EXPECT_FALSE(holds("scale 7"));
}

TEST_F(PlayerSettingsTest, AFileThatIsNotSettingsIsNeverWrittenOver) {
    const std::string garbage("furthest 12 shipped\n\x01\x02\x7f binary\n", 31);
    write(garbage);
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    keepProgressIn("shipped");
    level = 3;
    scripted::presentation = Presentation{1, false, true, false};
    scripted::presentationChangePending = true;
    keepPlayerSettings();
    EXPECT_EQ(text(), garbage);
}

// Two copies of the game at once: each write takes the file as the other
// left it, and changes only what this one's player changed.
TEST_F(PlayerSettingsTest, TwoCopiesAtOnceLoseNothingOfEachOther) {
    write("furthest 2 shipped\n");
    readPlayerSettings(); // this copy starts
    startKeepingSettings(Presentation{});
    keepProgressIn("shipped");
    // The other copy, meanwhile, reaches level 12 and turns full screen on.
    write("fullscreen yes\nfurthest 12 shipped\nfurthest 4 /other/set\n");
    level = 4; // this copy reaches level 5
    scripted::presentation = Presentation{1, false, true, false};
    scripted::presentationChangePending = true;
    keepPlayerSettings();
    EXPECT_TRUE(holds("mute yes"));
    EXPECT_TRUE(holds("fullscreen yes")) << "the other copy's choice";
    EXPECT_TRUE(holds("furthest 12 shipped")) << "the furthest of the two";
    EXPECT_TRUE(holds("furthest 4 /other/set"));
}

// A player's file, grown a line for each level set ever played (most of them
// deleted since), up to just under what the game reads: one more set must
// not make the game write a file it cannot read back, which would cost every
// setting at the next start and every save after.
TEST_F(PlayerSettingsTest, AFileJustUnderTheLimitStaysReadableWhenANewSetIsReached) {
    const std::string newSet = (folder / "new levels").string();
    const std::size_t room = maxSettingsBytes - ("furthest 2 " + newSet + "\n").size();
    std::string grown = "# brickfall settings: written by the game when you change them in play\n"
                        "scale 2\nfullscreen yes\nfit sharp\nmute yes\n";
    for (int set = 0;; ++set) {
        std::string line = "furthest 3 /home/u/old levels/" + std::to_string(set) + "\n";
        if (grown.size() + line.size() + 2 > room)
            break;
        grown += line;
    }
    // The player's comment takes it to one byte more than leaves room for the new set's line.
    grown += "#" + std::string(room - 1 - grown.size(), '-') + "\n";
    ASSERT_EQ(grown.size(), room + 1);
    write(grown);
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    keepProgressIn(newSet);
    level = 1;
    keepPlayerSettings();

    EXPECT_LE(fs::file_size(file()), static_cast<std::uintmax_t>(maxSettingsBytes));
    SettingsRead next = readSettingsFile(file().string());
    EXPECT_EQ(next.problem, "");
    EXPECT_EQ(next.settings.scale, 2);
    EXPECT_TRUE(next.settings.fullScreen);
    EXPECT_TRUE(next.settings.muted);
    EXPECT_EQ(furthestLevelIn(next.settings.furthestLevel, newSet), 2);
    EXPECT_FALSE(holds("furthest 3 /home/u/old levels/0")) << "the oldest made room";
    EXPECT_TRUE(holds("furthest 3 /home/u/old levels/1")) << "and no more than was needed";
    EXPECT_EQ(fs::file_size(file()),
              maxSettingsBytes + 1 - std::string("furthest 3 /home/u/old levels/0\n").size())
        << "one set's line made room for the new one";
}

// Another copy holds the settings while it writes them: no frame waits for
// it; the change waits, and a later frame writes it on top of the other's.
TEST_F(PlayerSettingsTest, AChangeWaitsWhileAnotherCopyHoldsTheSettingsAndALaterFrameWritesIt) {
    write("fullscreen yes\n");
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    holdTheSettings();
    change(Presentation{1, false, true, false}); // M
    keepPlayerSettings();
    keepPlayerSettings();
    EXPECT_EQ(text(), "fullscreen yes\n") << "written while the other copy held it";
    otherCopy.release();
    keepPlayerSettings(); // a frame with no new change
    EXPECT_TRUE(holds("mute yes")) << text();
    EXPECT_TRUE(holds("fullscreen yes")) << text();
}

// As the run ends, a change still waiting is written once the other copy
// lets go within the wait; if it never does, one line says it is lost.
TEST_F(PlayerSettingsTest, TheRunsEndWritesWhatWaitsOrSaysInOneLineThatItCannot) {
    write("mute no\n");
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    holdTheSettings();
    change(Presentation{1, false, true, false});
    keepPlayerSettings();
    otherCopy.release();
    testing::internal::CaptureStderr();
    finishKeepingSettings(50);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(holds("mute yes")) << text();

    holdTheSettings();
    change(Presentation{1, false, false, false});
    keepPlayerSettings();
    testing::internal::CaptureStderr();
    finishKeepingSettings(50);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brickfall: settings cannot be saved: " + file().string() +
                  ": another copy of brickfall held them to the end of this run; the changes of "
                  "this run are not saved\n");
    EXPECT_TRUE(holds("mute yes")) << text();
}

// Two processes: the other copy turns full screen on and is held between
// writing its file and renaming it into place (a slow disk), lock in hand;
// meanwhile this one's player mutes the sound. Both changes end in the file.
TEST_F(PlayerSettingsTest, TwoProcessesChangingSettingsAtOnceBothEndInTheFile) {
    write("fullscreen no\nmute no\n");
    readPlayerSettings();
    startKeepingSettings(Presentation{});
    int up[2], down[2];
    ASSERT_EQ(pipe(up), 0);
    ASSERT_EQ(pipe(down), 0);
    pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        toThisCopy = up[1];
        toOtherCopy = down[0];
        beforeFileRenamed = tellAndWait;
        change(Presentation{1, true, false, false}); // F11
        keepPlayerSettings();
        _exit(holds("fullscreen yes") ? 0 : 5);
    }
    close(up[1]);
    close(down[0]);
    char byte = 0;
    ASSERT_EQ(read(up[0], &byte, 1), 1) << "the other copy never reached its rename";

    change(Presentation{1, false, true, false}); // M, while the other's write is on its way
    keepPlayerSettings();
    EXPECT_FALSE(holds("mute yes")) << "written under the other copy's write";
    ASSERT_EQ(::write(down[1], &byte, 1), 1);
    int status = 0;
    waitpid(other, &status, 0);
    close(up[0]);
    close(down[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    keepPlayerSettings(); // the next frame
    EXPECT_TRUE(holds("fullscreen yes")) << text();
    EXPECT_TRUE(holds("mute yes")) << text();
}
