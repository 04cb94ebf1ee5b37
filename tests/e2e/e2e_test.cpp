// The real program with the shipped resources, under Xvfb, with real input.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "picture_checks.h"
#include "platform.h"
#include "program_under_test.h"
#include "sound_loading.h"

namespace fs = std::filesystem;

namespace {

fs::path scratchFolder(const std::string& name) {
    fs::path folder =
        fs::temp_directory_path() / ("brickfall-e2e-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Cells of the first level in the shipped set list that hold a block.
std::vector<int> firstLevelBlocks() {
    std::ifstream setList(builtResources() + "/setlist.txt");
    std::string name;
    std::getline(setList, name);
    std::ifstream level(builtResources() + "/" + name + ".txt", std::ios::binary);
    std::vector<int> cells;
    char c = 0;
    int k = 0;
    while (k < 768 && level.get(c)) {
        if (static_cast<unsigned char>(c) < 48)
            continue;
        if (c != '0')
            cells.push_back(k);
        ++k;
    }
    return cells;
}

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
    fs::path folder =
        scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string audio = (folder / "audio.raw").string();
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
    EXPECT_EQ(shot.at(92 + 10, 733), 0u) << "no third life icon";
    const Image* block = shippedImage("block.png");
    std::vector<int> cells = firstLevelBlocks();
    ASSERT_FALSE(cells.empty());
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
    sleepMillis(700);
    game.pressEscape();
    ASSERT_EQ(game.waitForExit(5000), 0);

    std::vector<std::int16_t> received = readSamples(audio);
    setMixRate(48000); // the rate the game asks the disk device for
    const Sound* start = loadSound(builtResources() + "/start.wav", 0);
    ASSERT_NE(start, nullptr);
    std::size_t first = 0;
    while (first < received.size() && received[first] == 0)
        ++first;
    ASSERT_LT(first + 4000, received.size()) << "the device received too little sound";
    std::size_t firstExpected = 0;
    while (std::lround(start->stereoFrames[firstExpected] * 32767) == 0)
        ++firstExpected;
    int mismatches = 0;
    for (std::size_t i = 0; i < 4000; ++i) {
        long expected =
            std::lround(std::clamp(start->stereoFrames[firstExpected + i], -1.0f, 1.0f) * 32767);
        mismatches += std::abs(received[first + i] - expected) > 1;
    }
    EXPECT_EQ(mismatches, 0) << "the start sound's own samples, at full volume on both sides";
}

TEST_F(RealProgram, ACloseRequestChangesNothing) {
    ProgramUnderTest game(builtProgram(), "/", audio);
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    game.sendCloseRequest();
    sleepMillis(500);
    EXPECT_TRUE(game.running());
    EXPECT_EQ(mismatchedPixels(game.screenshot(), shippedImage("paddle.png"), 300, 700), 0);
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST_F(RealProgram, CtrlCAndTerminateStillEndItAtOnce) {
    for (int signalNumber : {SIGINT, SIGTERM}) {
        ProgramUnderTest game(builtProgram(), "/", "");
        ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
        game.sendSignal(signalNumber);
        EXPECT_EQ(game.waitForExit(2000), 128 + signalNumber)
            << "the window's ignored close does not swallow it";
    }
}

TEST_F(RealProgram, AMissingSetListEndsItWithTheFileNameAndStatus255) {
    fs::copy_file(builtProgram(), folder / "brickfall");
    fs::copy(builtResources(), folder / "resources", fs::copy_options::recursive);
    fs::remove(folder / "resources" / "setlist.txt");
    ProgramUnderTest game((folder / "brickfall").string(), "/", "");
    EXPECT_EQ(game.waitForExit(10000), 255);
    EXPECT_EQ(game.standardError(), "resources/setlist.txt: No such file or directory\n");
}

TEST_F(RealProgram, ThePaddleFollowsThePointerAndTheReleasedBallBreaksBlocks) {
    ProgramUnderTest game(builtProgram(), "/", audio);
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    const Image* paddle = shippedImage("paddle.png");
    game.movePointer(100, 600);
    sleepMillis(3000); // the serve pause
    game.movePointer(120, 600);
    sleepMillis(200);
    EXPECT_EQ(mismatchedPixels(game.screenshot(), paddle, 120, 700), 0);
    game.movePointer(760, 600);
    sleepMillis(200);
    EXPECT_EQ(mismatchedPixels(game.screenshot(), paddle, 704, 700), 0) << "held at the right edge";

    game.movePointer(300, 600);
    sleepMillis(200);
    Screenshot before = game.screenshot();
    game.click();
    int brokenCells = 0;
    for (int wait = 0; wait < 40 && brokenCells == 0; ++wait) {
        sleepMillis(100);
        Screenshot now = game.screenshot();
        for (int cell : firstLevelBlocks())
            brokenCells += now.at(cell % 24 * 32 + 16, cell / 24 * 16 + 8) !=
                           before.at(cell % 24 * 32 + 16, cell / 24 * 16 + 8);
    }
    EXPECT_GT(brokenCells, 0) << "the ball broke no block within 4 seconds";
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}
