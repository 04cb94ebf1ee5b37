#include <gtest/gtest.h>

#include "lib/frame_damage.h"

namespace {

constexpr int tile = FrameDamage::tileSize;

class FrameDamageTest : public ::testing::Test {
  protected:
    FrameDamage damage;
    void SetUp() override { damage.resize(768, 768); }
    // A frame of the paddle at `paddleX` and the ball at (ballX, 300), each
    // named by its picture and place, as a device names them.
    std::vector<PixelRect> frame(int paddleX, int ballX, bool kept = true) {
        damage.beginFrame();
        damage.noteDrawing(1000 + paddleX, paddleX, 700, paddleX + 64, 716);
        damage.noteDrawing(2000 + ballX, ballX, 300, ballX + 8, 308);
        return damage.finishFrame(kept);
    }
};

} // namespace

TEST_F(FrameDamageTest, AFrameOnNothingKeptIsDrawnWhole) {
    EXPECT_EQ(frame(300, 100, false), (std::vector<PixelRect>{{0, 0, 768, 768}}));
    EXPECT_EQ(frame(300, 100, true), std::vector<PixelRect>{}) << "the same again changes nothing";
    EXPECT_EQ(frame(300, 100, false), (std::vector<PixelRect>{{0, 0, 768, 768}}))
        << "a target that lost its picture is drawn whole";
}

TEST_F(FrameDamageTest, OnlyTheTilesWhereSomethingMovedAreDrawnAgain) {
    frame(300, 100, false);
    // The ball moves 5 pixels right, within its tile and into the next; the paddle stays.
    EXPECT_EQ(frame(300, 105), (std::vector<PixelRect>{{96, 288, 2 * tile, 2 * tile}}));
    // The paddle moves a pixel: its old and new tiles, one run on each of its two rows.
    EXPECT_EQ(frame(301, 105), (std::vector<PixelRect>{{288, 688, 5 * tile, 2 * tile}}));
}

TEST_F(FrameDamageTest, TheOrderOfDrawingsInATileCounts) {
    damage.beginFrame();
    damage.noteDrawing(1, 0, 0, 8, 8);
    damage.noteDrawing(2, 4, 4, 12, 12);
    damage.finishFrame(false);
    damage.beginFrame();
    damage.noteDrawing(2, 4, 4, 12, 12);
    damage.noteDrawing(1, 0, 0, 8, 8);
    EXPECT_EQ(damage.finishFrame(true), (std::vector<PixelRect>{{0, 0, tile, tile}}));
}

TEST_F(FrameDamageTest, AWholePictureDrawingTouchesEveryTile) {
    frame(300, 100, false);
    damage.beginFrame();
    damage.noteDrawing(1300, 300, 700, 364, 716);
    damage.noteDrawing(2100, 100, 300, 108, 308);
    damage.noteWholePicture(3);
    EXPECT_EQ(damage.finishFrame(true), (std::vector<PixelRect>{{0, 0, 768, 768}}));
}

TEST_F(FrameDamageTest, DrawingsAreClippedAndTheLastTilesToThePicture) {
    damage.resize(100, 40); // 7 x 3 tiles, the last column 4 pixels, the last row 8
    damage.beginFrame();
    damage.finishFrame(false);
    damage.beginFrame();
    damage.noteDrawing(1, 90, 30, 200, 90);   // over the bottom right corner
    damage.noteDrawing(2, -50, -50, -10, 10); // wholly off the picture
    damage.noteDrawing(3, 10, 10, 10, 20);    // no width
    // Rows 1 and 2 of the last two columns, 4 + 16 pixels wide, 16 + 8 high.
    EXPECT_EQ(damage.finishFrame(true), (std::vector<PixelRect>{{80, 16, 20, 24}}));
}
