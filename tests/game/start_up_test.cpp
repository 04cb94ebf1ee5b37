#include <filesystem>

#include "game_fixture.h"
#include "start_up.h"

namespace {

class StartUpTest : public GameTest {};

} // namespace

TEST_F(StartUpTest, StartUpRunsInOrderAndTheFirstFrameShowsLevelZero) {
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

TEST_F(StartUpTest, MissingFilesEndTheStartUpWithTheirNameAndReason) {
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
