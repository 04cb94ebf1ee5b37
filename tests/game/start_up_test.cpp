#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "frame_loop.h"
#include "game_fixture.h"
#include "start_up.h"

namespace {

std::string errorOf(void (*action)()) {
    try {
        action();
    } catch (const PlatformError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST_F(GameTest, StartUpRunsInOrderAndTheFirstFrameShowsLevelZero) {
    startWithLevels({levelText({"", "111"}), levelText({"2"})});
    std::vector<std::string> expected = {"openWindow",     "setWindowTitle", "hidePointer",
                                         "prepareDrawing", "cueSound",       "cueSound",
                                         "cueSound",       "clockMillis"};
    EXPECT_EQ(scripted::calls, expected);
    EXPECT_EQ(blocksLeft, 3);
    EXPECT_EQ(startDelay, 2.5f);
    ASSERT_EQ(scripted::sounds.size(), 1u);
    EXPECT_EQ(scripted::sounds[0].sound, startSound);
    EXPECT_EQ(scripted::sounds[0].channel, noChannel);
    EXPECT_EQ(blockChannel, 1);
    EXPECT_EQ(paddleChannel, 2);
    EXPECT_EQ(laserChannel, 3);

    frame();
    EXPECT_EQ(scripted::framesPresented, 1);
    EXPECT_EQ(drawsOf(blockImage), 3);
    ASSERT_EQ(balls.count(), 1);
    EXPECT_EQ(balls.item(0).x, 356.0f);
    EXPECT_EQ(balls.item(0).y, 692.0f);
    EXPECT_EQ(balls.item(0).stuck, 1);
    EXPECT_EQ(drawsOf(lifeImage), 2);
    EXPECT_EQ(playsOf(startSound), 1);
    EXPECT_EQ(scripted::mouseXCalls, 0) << "the serve pause does not read the mouse";
}

TEST_F(GameTest, EscapeBeforeTheFirstFrameEndsTheLoopWithNoFrame) {
    startWithLevels({levelText({"1"})});
    scripted::pendingKeyHits[quitKey] = 1;
    EXPECT_FALSE(runFrameUnlessEscape());
    EXPECT_EQ(scripted::framesPresented, 0);
    EXPECT_TRUE(runFrameUnlessEscape()) << "only a new press ends it";
    EXPECT_EQ(scripted::framesPresented, 1);
}

TEST_F(GameTest, MissingFilesEndTheStartUpWithTheirNameAndReason) {
    writeLevel("one", levelText({"1"}));
    EXPECT_EQ(errorOf(startGame), "resources/setlist.txt: No such file or directory");

    resetGameState();
    writeSetList("one\ntwo\n");
    std::filesystem::remove(folder / "resources" / "x.png");
    EXPECT_EQ(errorOf(startGame), "resources/x.png: No such file or directory");

    resetGameState();
    std::filesystem::copy_file(folder / "resources" / "paddle.wav", folder / "resources" / "x.png");
    EXPECT_EQ(errorOf(startGame), "resources/x.png: not a PNG file");
    std::filesystem::copy_file(folder / "resources" / "e.png", folder / "resources" / "x.png",
                               std::filesystem::copy_options::overwrite_existing);

    resetGameState();
    std::filesystem::copy_file(folder / "resources" / "ball.png", folder / "resources" / "die.wav",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(errorOf(startGame), "resources/die.wav: not a RIFF WAVE file");
}

TEST_F(GameTest, AMissingLevelFileOrAnEmptySetListEndsTheGame) {
    writeSetList("one\ntwo\n");
    writeLevel("one", "");
    startGame(); // level "one" is an empty file: no block, so the next frame goes on to "two"
    EXPECT_EQ(errorOf([] { runFrame(); }), "resources/two.txt: No such file or directory");

    resetGameState();
    writeSetList("");
    EXPECT_EQ(errorOf(startGame), "resources/setlist.txt: names no level")
        << "an empty set list is named, not left to the list's index error";
}

TEST_F(GameTest, HostileSetListsAndLevelsEndTheGameNamingTheFile) {
    namespace fs = std::filesystem;
    fs::path resources = folder / "resources";
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& resources);
        const char* error;
    };
    // Each case starts from a good set list naming a good level, then spoils one file.
    const Case cases[] = {
        {"set list linked to an endless device",
         [](const fs::path& r) {
             fs::remove(r / "setlist.txt");
             fs::create_symlink("/dev/zero", r / "setlist.txt");
         },
         "resources/setlist.txt: not a regular file"},
        {"set list over the budget",
         [](const fs::path& r) { fs::resize_file(r / "setlist.txt", 1024 * 1024 + 1); },
         "resources/setlist.txt: larger than the 1 MiB a level or set list may be"},
        {"level that is a folder",
         [](const fs::path& r) {
             fs::remove(r / "one.txt");
             fs::create_directory(r / "one.txt");
         },
         "resources/one.txt: not a regular file"},
        {"level that is a FIFO",
         [](const fs::path& r) {
             fs::remove(r / "one.txt");
             mkfifo((r / "one.txt").c_str(), 0644);
         },
         "resources/one.txt: not a regular file"},
        {"level linked to an endless device",
         [](const fs::path& r) {
             fs::remove(r / "one.txt");
             fs::create_symlink("/dev/urandom", r / "one.txt");
         },
         "resources/one.txt: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameState();
        fs::remove_all(resources / "one.txt");
        fs::remove(resources / "setlist.txt");
        writeSetList("one\n");
        writeLevel("one", levelText({"1"}));
        c.prepare(resources);
        EXPECT_EQ(errorOf(startGame), c.error);
    }
}

TEST_F(GameTest, ALevelOfRandomBytesOrASetListOfGarbageIsReadAsItStands) {
    std::string noise;
    std::uint32_t state = 12345;
    for (int i = 0; i < 5000; ++i) {
        state = state * 1664525u + 1013904223u;
        noise.push_back(static_cast<char>(state >> 24));
    }
    writeLevel("noise", noise);
    writeSetList("noise\n");
    startGame();
    int cellsAboveZero = 0;
    for (int cell : grid)
        cellsAboveZero += cell > 0;
    EXPECT_EQ(blocksLeft, cellsAboveZero) << "every byte from the digit 0 up is a cell";
    EXPECT_GT(blocksLeft, 600);
    for (int i = 0; i < 600; ++i)
        frame();

    resetGameState();
    writeSetList(std::string("\x1b[2J\x01garbage\xff\n", 14) + std::string(10000, 'n') + "\n");
    EXPECT_EQ(errorOf(startGame),
              std::string("resources/\x1b[2J\x01garbage\xff.txt: No such file or directory"));

    resetGameState();
    writeSetList(std::string(10000, 'a') + "\n");
    EXPECT_EQ(errorOf(startGame),
              "resources/" + std::string(10000, 'a') + ".txt: File name too long");
}

TEST_F(GameTest, TheGameOpensItsFilesWithoutAskingToWrite) {
    writeLevel("one", levelText({"1"}));
    writeSetList("one\n");
    std::filesystem::permissions(folder / "resources" / "one.txt",
                                 std::filesystem::perms::owner_read);
    std::filesystem::permissions(folder / "resources" / "setlist.txt",
                                 std::filesystem::perms::owner_read);
    EXPECT_NO_THROW(startGame());
    EXPECT_EQ(blocksLeft, 1);
}
