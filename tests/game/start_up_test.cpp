/*
 * Runs start-up against a scripted platform and real files in the fixture's folder, then checks
 * what it leaves behind: the order of platform calls, the game's variables, the first frame and
 * the loaded assets. The failure cases damage one file at a time and compare the whole error text.
 * Game state is global, so a test that starts more than once resets it in between.
 */
#include <filesystem>

#include "game/start_up.h"
#include "game_fixture.h"
#include "playfield/level_files.h"

namespace {

class StartUpTest : public GameTest {};

} // namespace

TEST_F(StartUpTest, StartUpRunsInOrderAndTheFirstFrameShowsLevelZero) {
    startWithLevels({levelText({"", "111"}), levelText({"2"})});
    std::vector<std::string> expected = {"openWindow",     "setWindowTitle", "hidePointer",
                                         "prepareDrawing", "cueSound",       "cueSound",
                                         "cueSound",       "clockMillis"};
    EXPECT_EQ(scripted::calls, expected);
    // The empty first row adds no block and "111" adds three; the "2" of the second level is not
    // counted.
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
    // The sounds have not been cleared since start-up, so 1 here means that the frame did not cue
    // the start sound a second time.
    EXPECT_EQ(playsOf(startSound), 1);
    EXPECT_EQ(scripted::mouseXCalls, 0) << "the serve pause does not read the mouse";
}

TEST_F(StartUpTest, MissingFilesEndTheStartUpWithTheirNameAndReason) {
    writeLevel("one", levelText({"1"}));
    EXPECT_EQ(errorOf(startGame), "resources/setlist.txt: No such file or directory");

    // Only the game's state is reset. The files stay in the folder, so the set list written next
    // also serves the later starts of this test.
    resetGameState();
    writeSetList("one\ntwo\n");
    std::filesystem::remove(folder / "resources" / "x.png");
    EXPECT_EQ(errorOf(startGame), "resources/x.png: No such file or directory");

    resetGameState();
    // x.png was removed above, so this copy needs no overwrite option; copy_file reports an error
    // when its target exists. The file is now present but holds sound data, which tells a wrong
    // format from a missing file.
    std::filesystem::copy_file(folder / "resources" / "paddle.wav", folder / "resources" / "x.png");
    EXPECT_EQ(errorOf(startGame), "resources/x.png: not a PNG file");
    // Puts a readable PNG back under the name, or the next start would stop at x.png again and
    // never reach die.wav.
    std::filesystem::copy_file(folder / "resources" / "e.png", folder / "resources" / "x.png",
                               std::filesystem::copy_options::overwrite_existing);

    resetGameState();
    std::filesystem::copy_file(folder / "resources" / "ball.png", folder / "resources" / "die.wav",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(errorOf(startGame), "resources/die.wav: not a RIFF WAVE file");
}

// --level N reads the set list before start-up, to check N against it.
TEST_F(StartUpTest, ASetListReadBeforeStartUpIsNotReadAgain) {
    writeLevel("one", levelText({"1"}));
    writeLevel("two", levelText({"11"}));
    writeSetList("one\ntwo\n");
    readSetList();
    // Chosen before the start, so the 2 blocks expected below are the "11" of level two; level one
    // would give 1. Two names read twice into the list would make 4.
    level = 1;
    startGame();
    EXPECT_EQ(setList.count(), 2);
    EXPECT_EQ(blocksLeft, 2);
}

// The ball, the block, five capsule strips and the exit have no alpha: they
// are masked as they load, so the mask colour is set before the first of them.
TEST_F(StartUpTest, MagentaIsSeeThroughInEveryPictureFromTheFirst) {
    setMaskColour(0, 0, 0); // the platform's own start value
    startWithLevels({levelText({"1"})});
    int opaqueMagenta = 0, seeThrough = 0;
    for (const Image* image :
         {paddleImage, ballImage, blockImage, enlargeImage, catchImage, duplicateImage, slowImage,
          laserPowerImage, lifePowerImage, skipPowerImage, laserImage, skipImage, lifeImage})
        for (const ImageFrame& frame : image->frames)
            for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
                const std::uint8_t* pixel = &frame.rgba[i];
                // A pixel counts when it is exactly 255, 0, 255 and its alpha is not zero, so 255,
                // 0, 255, 0 passes as masked.
                opaqueMagenta += pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255 && pixel[3];
                // Guards the check above, which would also hold if nothing had been masked because
                // no picture had any magenta.
                seeThrough += image == ballImage && pixel[3] == 0;
            }
    EXPECT_EQ(opaqueMagenta, 0);
    EXPECT_GT(seeThrough, 0) << "the ball's corners";
}

namespace {

// Each asset as start-up loaded it, against its own file loaded again.
void expectLoadedFrom(AssetKind kind, const Image* loaded, const char* file) {
    SCOPED_TRACE(file);
    // A strip has to be cut again with the same cell size, first cell and frame count, or the
    // frames could not be compared one to one.
    const Image* own = kind == AssetKind::strip ? loadImageStrip(file, cellWidth, cellHeight, 0,
                                                                 capsuleFrames, defaultImageFlags)
                                                : loadImage(file, defaultImageFlags);
    // A failed ASSERT returns from this helper only, before the null pointer is used; the caller
    // goes on with the next asset.
    ASSERT_NE(own, nullptr);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->frames.size(), own->frames.size());
    for (std::size_t i = 0; i < own->frames.size(); ++i)
        EXPECT_TRUE(loaded->frames[i].rgba == own->frames[i].rgba) << "frame " << i;
}
// Chosen by the pointer's type; the kind is left unnamed because both kinds of call must fit the
// one macro below.
void expectLoadedFrom(AssetKind, const Sound* loaded, const char* file) {
    SCOPED_TRACE(file);
    const Sound* own = loadSound(file, 0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->samples == own->samples);
    EXPECT_EQ(loaded->channels, own->channels);
}

} // namespace

// A capsule's strip swapped for another's would show the wrong letter and
// break no rule of play.
TEST_F(StartUpTest, EachPictureAndSoundIsReadFromItsOwnFile) {
    startWithLevels({levelText({"1"})});
// The asset list expands this once for each of its entries, so an asset added there is checked
// here without a new line.
#define EXPECT_ASSET(kind, variable, file) expectLoadedFrom(AssetKind::kind, variable, file);
    BRICKFALL_ASSETS(EXPECT_ASSET)
#undef EXPECT_ASSET
}
