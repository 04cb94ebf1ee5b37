// The real program under Xvfb, started as a new user would start it in a
// spoiled environment: it either plays, or ends at once with one line that
// names the file or display and the reason, and exit status 255.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "hand.h"
#include "launch.h"
#include "program_under_test.h"
#include "wav_writer.h"
#include "write_bytes.h"

namespace fs = std::filesystem;

namespace {

// The deadline for a refusal: well within the two seconds a user may wait,
// and far below what reading an endless device or a bomb would take.
constexpr int refusalMillis = 2000;

} // namespace

TEST(HostileStart, SpoiledFilesEndItAtOnceWithOneLineNamingTheFile) {
    struct Case {
        const char* name;
        void (*spoil)(const fs::path& resources);
        const char* line;
    };
    const Case cases[] = {
        {"a 16000 x 16000 block picture",
         [](const fs::path& r) {
             // Only the header is needed: the size must be refused before any pixel.
             std::ofstream(r / "block.png", std::ios::binary) << std::string(
                 "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\0\0\0\0"
                 "\x94\x0b\x8f\x4c",
                 33);
         },
         "brickfall: resources/block.png: image too large: 16000 x 16000 pixels (at most 4096 a "
         "side and 4 "
         "megapixels in all)\n"},
        {"a picture linked to an endless device",
         [](const fs::path& r) {
             fs::remove(r / "paddle.png");
             fs::create_symlink("/dev/urandom", r / "paddle.png");
         },
         "brickfall: resources/paddle.png: not a regular file\n"},
        {"a sound of 1 Hz",
         [](const fs::path& r) {
             writeBytes(r / "die.wav", encodeWav(std::vector<std::int16_t>(2048, 0x1111), 1));
         },
         "brickfall: resources/die.wav: sound too long: more than 60 seconds at its sample rate\n"},
        {"a set list linked to an endless device",
         [](const fs::path& r) {
             fs::remove(r / "setlist.txt");
             fs::create_symlink("/dev/zero", r / "setlist.txt");
         },
         "brickfall: resources/setlist.txt: not a regular file\n"},
        {"a set list naming a level with terminal controls in its name",
         [](const fs::path& r) { std::ofstream(r / "setlist.txt") << "\x1b[31mred\x07\n"; },
         "brickfall: resources/\\x1B[31mred\\x07.txt: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path install = copyOfTheInstall("file");
        c.spoil(install / "resources");
        Ending ending = waitForEnd(start(install / "brickfall", {}), refusalMillis);
        EXPECT_EQ(ending.status, 255) << ending.standardError;
        EXPECT_EQ(ending.standardError, c.line);
        fs::remove_all(install);
    }
}

TEST(HostileStart, ADisplayThatCannotShowTheGameIsNamed) {
    fs::path install = copyOfTheInstall("display");
    struct Case {
        const char* name;
        Launch launch;
        const char* line;
    };
    const Case cases[] = {
        {"no display at all",
         {{}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}},
         "brickfall: No display: brickfall needs a graphical desktop (DISPLAY is not set)\n"},
        {"a display where no server listens",
         {{}, {{"DISPLAY", ":473"}, {"WAYLAND_DISPLAY", ""}}},
         "brickfall: Cannot open the display \":473\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ending ending = waitForEnd(start(install / "brickfall", c.launch), refusalMillis);
        EXPECT_EQ(ending.status, 255);
        EXPECT_EQ(ending.standardError, c.line);
    }
    fs::remove_all(install);
}

TEST(HostileStart, AFileTheUserMayNotReadIsNamed) {
    // Run as another user, it must find no scratch home that an earlier test's
    // run as root left, which it may not enter.
    forgetScratchHome();
    fs::path install = copyOfTheInstall("unreadable");
    fs::permissions(install / "resources" / "paddle.png", fs::perms::none);
    Ending ending = waitForEnd(start(install / "brickfall", {{}, {}, true}), refusalMillis);
    EXPECT_EQ(ending.status, 255);
    EXPECT_EQ(ending.standardError, "brickfall: resources/paddle.png: Permission denied\n");
    fs::remove_all(install);
}

TEST(HostileStart, ItPlaysFromAReadOnlyInstallOfAnotherUserAndWithoutASoundDevice) {
    forgetScratchHome(); // as above: the other user's run must not meet root's scratch home
    fs::path install = copyOfTheInstall("readonly");
    for (const auto& entry : fs::recursive_directory_iterator(install))
        fs::permissions(entry.path(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    fs::permissions(install, fs::perms::owner_write, fs::perm_options::remove);
    // A sound driver that cannot open stands for a machine without a sound card.
    Launch launch{{}, {{"SDL_AUDIODRIVER", "no-such-sound-driver"}}, true};
    Hand hand;
    hand.moveTo(300); // over the window, where the keys go with no window manager
    Started started = start(install / "brickfall", launch);
    EXPECT_NE(waitForGameWindow(hand.display, started.pid, 10000), 0u) << "it plays";
    hand.pressEscape();
    Ending ending = waitForEnd(started, 5000);
    EXPECT_EQ(ending.status, 0) << ending.standardError;
    EXPECT_EQ(ending.standardError,
              "brickfall: no sound device (Audio target "
              "'no-such-sound-driver' not available); playing without sound\n");
    fs::permissions(install, fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(install);
}

TEST(HostileStart, TerminateWhileItLoadsEndsItAtOnce) {
    fs::path install = copyOfTheInstall("terminate");
    for (int delayMillis : {0, 50, 150}) {
        SCOPED_TRACE(delayMillis);
        Started started = start(install / "brickfall", {});
        sleepMillis(delayMillis); // about time: the signal lands at another moment of the start
        kill(started.pid, SIGTERM);
        Ending ending = waitForEnd(started, refusalMillis);
        EXPECT_EQ(ending.status, 128 + SIGTERM);
    }
    fs::remove_all(install);
}
