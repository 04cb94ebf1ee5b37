// The real program with the shipped resources, under Xvfb, with real input.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "hand.h"
#include "picture_checks.h"
#include "platform/platform.h"
#include "platform/sound_loading.h"
#include "program_under_test.h"

namespace fs = std::filesystem;

namespace {

// The test's name and the process id keep the folders of tests and of runs going at the same time
// apart. The folder is emptied first, since a process id can come round again and an earlier run
// may have left files under it.
fs::path scratchFolder(const std::string& name) {
    fs::path folder =
        fs::temp_directory_path() / ("brickfall-e2e-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Cells of the first level in the shipped set list that hold a block.
std::vector<int> firstLevelBlocks() {
    // A set list or level that cannot be opened gives no cells, so callers must check for an empty
    // result before they rely on it.
    std::ifstream setList(builtResources() + "/setlist.txt");
    std::string name;
    std::getline(setList, name);
    std::ifstream level(builtResources() + "/" + name + ".txt", std::ios::binary);
    std::vector<int> cells;
    char c = 0;
    int k = 0;
    // 768 is 24 columns by 32 rows. The loop ends there or at the end of a shorter file.
    while (k < 768 && level.get(c)) {
        // Bytes below '0', line ends among them, take up no cell: the first digit of the second
        // line is cell 24, not 25. The cast keeps bytes above 127 from turning negative where char
        // is signed, so they count as cells too.
        if (static_cast<unsigned char>(c) < 48)
            continue;
        // Any byte left other than '0' is a block, not just the digits 1 to 9.
        if (c != '0')
            cells.push_back(k);
        ++k;
    }
    return cells;
}

// Reads 16-bit samples in the machine's own byte order. A missing file gives none, and an odd last
// byte is dropped, so a file still being written can be read too.
std::vector<std::int16_t> readSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), 2))
        samples.push_back(sample);
    return samples;
}

class RealProgram : public ::testing::Test {
  protected:
    // Declared before the audio path, which is built from it: members are initialised in the order
    // they are declared.
    fs::path folder =
        scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string audio = (folder / "audio.raw").string();
    // The program under test is a local of the test body, so it is destroyed before this runs,
    // even when an ASSERT leaves the body early.
    void TearDown() override { fs::remove_all(folder); }
};

} // namespace

TEST_F(RealProgram, TheFirstFrameShowsLevelZeroWithItsServedBallAndTwoLives) {
    // Started from another working folder, it still finds its resources.
    ProgramUnderTest game(builtProgram(), "/", audio);
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    Screenshot shot = game.screenshot();

    EXPECT_EQ(mismatchedPixels(shot, shippedImage("paddle.png"), 300, 700), 0);
    EXPECT_EQ(mismatchedPixels(shot, shippedImage("ball.png"), 356, 692), 0);
    EXPECT_EQ(mismatchedPixels(shot, shippedImage("life.png"), 20, 730), 0);
    EXPECT_EQ(mismatchedPixels(shot, shippedImage("life.png"), 56, 730), 0);
    // The icons stand 36 pixels apart, at 20 and 56, so a third would start at 92. The pixel
    // looked at is 10 further in.
    EXPECT_EQ(shot.at(92 + 10, 733), 0u) << "no third life icon";
    const Image* block = shippedImage("block.png");
    std::vector<int> cells = firstLevelBlocks();
    ASSERT_FALSE(cells.empty());
    // A cell's number gives its column as the remainder by 24 and its row as the quotient: cell 50
    // is column 2, row 2, drawn at 64, 32.
    for (int cell : cells)
        EXPECT_EQ(mismatchedPixels(shot, block, cell % 24 * 32, cell / 24 * 16), 0)
            << "cell " << cell;
    EXPECT_EQ(shot.at(5, 600), 0u) << "the background is black";

    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST_F(RealProgram, TheDiskAudioDeviceReceivesTheStartSound) {
    ProgramUnderTest game(builtProgram(), folder.string(), audio);
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    // The device writes the file as it plays: the start sound's first 4000
    // frames after its first sound, and some to spare.
    EXPECT_TRUE(waitUntil([&] {
        // The whole file is read afresh at each look. While it holds only silence the search ends
        // at its end, the distance is 0 and the wait goes on. 12000 values are 6000 stereo frames.
        std::vector<std::int16_t> sofar = readSamples(audio);
        auto first = std::find_if(sofar.begin(), sofar.end(), [](std::int16_t s) { return s; });
        return sofar.end() - first > 12000;
    })) << "the start sound never reached the device";
    game.pressEscape();
    // The recording is read again only after the program has ended, so nothing is still being
    // written to it.
    ASSERT_EQ(game.waitForExit(5000), 0);

    std::vector<std::int16_t> received = readSamples(audio);
    setMixRate(48000); // the rate the game asks the disk device for
    const Sound* start = loadSound(builtResources() + "/start.wav", 0);
    ASSERT_NE(start, nullptr);
    std::size_t first = 0;
    while (first < received.size() && received[first] == 0)
        ++first;
    ASSERT_LT(first + 4000, received.size()) << "the device received too little sound";
    // Indexes into the interleaved stream, left and right in turn.
    auto startSample = [start](std::size_t index) {
        return soundSample(*start, index / 2, static_cast<int>(index % 2));
    };
    // Both streams are lined up at their first non-zero value. The expected one is rounded to 16
    // bits before the test for zero, so a sample too faint to show in the recording is skipped
    // here as well.
    std::size_t firstExpected = 0;
    while (std::lround(startSample(firstExpected) * 32767) == 0)
        ++firstExpected;
    int mismatches = 0;
    for (std::size_t i = 0; i < 4000; ++i) {
        long expected =
            std::lround(std::clamp(startSample(firstExpected + i), -1.0f, 1.0f) * 32767);
        // A difference of one step is let through, for rounding: 0.5 scales to 16383.5, which
        // rounds to 16384 here but would be cut to 16383 by truncation.
        mismatches += std::abs(received[first + i] - expected) > 1;
    }
    EXPECT_EQ(mismatches, 0) << "the start sound's own samples, at full volume on both sides";
}

TEST_F(RealProgram, ACloseRequestChangesNothing) {
    Hand hand;
    hand.moveTo(300); // over the window, where the keys go with no window manager
    ProgramUnderTest game(builtProgram(), "/", audio);
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    game.sendCloseRequest();
    // The program takes its events in order: once P's pause shows, the close
    // request before it has been taken, and ignored.
    hand.press(XK_p);
    EXPECT_TRUE(game.shows(pauseSignShown)) << "paused after the close request";
    EXPECT_TRUE(game.running());
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST_F(RealProgram, CtrlCAndTerminateStillEndItAtOnce) {
    // Each signal ends its program, so each gets a fresh one. The statuses expected are 130 for
    // SIGINT and 143 for SIGTERM.
    for (int signalNumber : {SIGINT, SIGTERM}) {
        ProgramUnderTest game(builtProgram(), "/", "");
        ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
        game.sendSignal(signalNumber);
        EXPECT_EQ(game.waitForExit(2000), 128 + signalNumber)
            << "the window's ignored close does not swallow it";
    }
}

// Works on a copy of the program and its resources, so the set list can be removed without
// touching the built ones that other tests read. The message names the file relative to the
// install, although the program runs from another folder.
TEST_F(RealProgram, AMissingSetListEndsItWithTheFileNameAndStatus255) {
    fs::copy_file(builtProgram(), folder / "brickfall");
    fs::copy(builtResources(), folder / "resources", fs::copy_options::recursive);
    fs::remove(folder / "resources" / "setlist.txt");
    ProgramUnderTest game((folder / "brickfall").string(), "/", "");
    EXPECT_EQ(game.waitForExit(10000), 255);
    EXPECT_EQ(game.standardError(),
              "brickfall: resources/setlist.txt: No such file or directory\n");
}

TEST_F(RealProgram, ThePaddleFollowsThePointerAndTheReleasedBallBreaksBlocks) {
    ProgramUnderTest game(builtProgram(), "/", audio);
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    const Image* paddle = shippedImage("paddle.png");
    // Makes a check for one paddle position. The inner lambda outlives this call, so it must hold
    // the position by value: a reference to the parameter would dangle.
    auto paddleAt = [&](int left) {
        return [paddle, left](const Screenshot& shot) {
            return mismatchedPixels(shot, paddle, left, 700) == 0;
        };
    };
    game.movePointer(100, 600);
    EXPECT_TRUE(game.shows(paddleAt(100))) << "after the serve pause the paddle follows";
    game.movePointer(120, 600);
    EXPECT_TRUE(game.shows(paddleAt(120)));
    // Left edge 704 is as far as a paddle 64 pixels wide can go in the 768-pixel window, so the
    // pointer at 760 must not pull it further.
    game.movePointer(760, 600);
    EXPECT_TRUE(game.shows(paddleAt(704))) << "held at the right edge";

    game.movePointer(300, 600);
    ASSERT_TRUE(game.shows(paddleAt(300)));
    // Taken with the paddle settled and before the click, so it holds every block still whole for
    // the comparison below.
    Screenshot before = game.screenshot();
    game.click();
    std::vector<int> cells = firstLevelBlocks();
    // Looks at the middle pixel of each block's cell, 16 across and 8 down from its corner, and is
    // content once one differs from the picture before. With no cells it could never hold, so an
    // unreadable level fails here too.
    EXPECT_TRUE(game.shows([&](const Screenshot& now) {
        return std::any_of(cells.begin(), cells.end(), [&](int cell) {
            return now.at(cell % 24 * 32 + 16, cell / 24 * 16 + 8) !=
                   before.at(cell % 24 * 32 + 16, cell / 24 * 16 + 8);
        });
    })) << "the ball broke no block";
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}
