// Full screen on a screen shorter than twice the picture (1920 x 1080 here,
// XVFB_SCREEN): the picture fills the screen's height, sharp, inside a thin
// frame; fitted whole (`fit whole` in the settings) it keeps its own size.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "full_screen_granter.h"
#include "launch.h"
#include "picture_checks.h"
#include "program_under_test.h"

namespace fs = std::filesystem;

namespace {

constexpr int gameSide = 768; // pixels

int channel(std::uint32_t colour, int shift) {
    return static_cast<int>(colour >> shift & 0xFF);
}

// How a picture of `side` screen pixels shows the game's 768. Of the screen
// pixels over game pixels that differ from a neighbour (edges, where
// filtering shows), the share in the exact colour of the game pixel under
// their centre; and the pixels anywhere that are neither that nor a mix of
// it and its neighbours across the nearest seams (a misplaced or wrongly
// scaled picture).
struct Sharpness {
    double exactShareOnEdges = 0;
    int strays = 0;
};

bool between(std::uint32_t shown, std::uint32_t own, const std::uint32_t (&others)[3]) {
    for (int shift : {0, 8, 16}) {
        int low = channel(own, shift), high = low;
        for (std::uint32_t other : others) {
            low = std::min(low, channel(other, shift));
            high = std::max(high, channel(other, shift));
        }
        if (channel(shown, shift) < low - 1 || channel(shown, shift) > high + 1)
            return false;
    }
    return true;
}

Sharpness sharpnessOf(const Screenshot& shown, const Screenshot& game) {
    int side = shown.width;
    int edgePixels = 0, exactOnEdges = 0, strays = 0;
    auto gameCoordinate = [side](int screen) { return (screen + 0.5) * gameSide / side; };
    auto onAnEdge = [&game](int column, int row) {
        std::uint32_t own = game.at(column, row);
        return game.at(std::max(column - 1, 0), row) != own ||
               game.at(std::min(column + 1, gameSide - 1), row) != own ||
               game.at(column, std::max(row - 1, 0)) != own ||
               game.at(column, std::min(row + 1, gameSide - 1)) != own;
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double gx = gameCoordinate(x), gy = gameCoordinate(y);
            int column = static_cast<int>(gx), row = static_cast<int>(gy);
            std::uint32_t own = game.at(column, row);
            std::uint32_t pixel = shown.at(x, y);
            bool edge = onAnEdge(column, row);
            edgePixels += edge;
            exactOnEdges += edge && pixel == own;
            int nextColumn = std::clamp(gx - column < 0.5 ? column - 1 : column + 1, 0, 767);
            int nextRow = std::clamp(gy - row < 0.5 ? row - 1 : row + 1, 0, 767);
            const std::uint32_t across[3] = {game.at(nextColumn, row), game.at(column, nextRow),
                                             game.at(nextColumn, nextRow)};
            strays += pixel != own && !between(pixel, own, across);
        }
    return {static_cast<double>(exactOnEdges) / std::max(1, edgePixels), strays};
}

void keepForALook(const Screenshot& shot, const char* name) {
    const char* folder = std::getenv("BRICKFALL_TEST_PICTURES");
    if (!folder)
        return;
    std::ofstream out(fs::path(folder) / (std::string(name) + ".ppm"), std::ios::binary);
    out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
    for (std::uint32_t pixel : shot.rgb) {
        char rgb[] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                      static_cast<char>(pixel)};
        out.write(rgb, 3);
    }
}

class FullScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = screenSize();
        ASSERT_EQ(screen.height, 1080) << "run on a 1920 x 1080 screen (XVFB_SCREEN)";
    }
    void TearDown() override { forgetScratchHome(); }
    ScreenSize screen;
};

} // namespace

TEST_F(FullScreen, FillsTheScreensHeightSharplyInsideAThinFrame) {
    const Screenshot& reference = firstFrameAtScaleOne();
    FullScreenGranter windowManager;
    ProgramUnderTest game(builtProgram(), "/", "", {"--fullscreen", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    ASSERT_TRUE(waitUntil([&] { return game.clientArea().height == screen.height; }));
    int side = screen.height; // the whole height, the picture square
    int left = (screen.width - side) / 2;
    // The window is granted its size before the game has drawn at it: a
    // busy machine can show the last windowed frame for a while. The frame
    // beside the picture is drawn in the same present as the picture.
    ASSERT_TRUE(waitUntil([&] {
        return game.screenshotOf({left - 1, side / 2, 1, 1}).at(0, 0) != 0;
    })) << "the full screen's frame never showed";
    Screenshot whole = game.screenshotOf({0, 0, screen.width, screen.height});
    keepForALook(whole, "full-screen");

    Screenshot shown = game.screenshotOf({left, 0, side, side});
    Sharpness sharpness = sharpnessOf(shown, reference);
    EXPECT_EQ(sharpness.strays, 0) << "every pixel a game pixel's colour or a mix across a seam";
    // Where game pixels differ, about half the screen pixels show one exactly
    // (0.55 when measured); plain linear filtering, one in ten (0.10).
    EXPECT_GT(sharpness.exactShareOnEdges, 0.4) << "blurred";

    // The frame: grey just outside the picture's sides, black beyond it.
    int thickness = side / 360;
    for (int y : {0, side / 2, side - 1}) {
        for (int x = left - thickness; x < left; ++x) {
            EXPECT_NE(whole.at(x, y), 0u) << "frame at " << x << ", " << y;
            EXPECT_EQ(whole.at(x, y), whole.at(left + side + (left - 1 - x), y)) << "both sides";
        }
        EXPECT_EQ(whole.at(left - thickness - 1, y), 0u);
        EXPECT_EQ(whole.at(left + side + thickness, y), 0u);
        EXPECT_EQ(whole.at(0, y), 0u);
    }
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST_F(FullScreen, FittedWholeTheFrameSurroundsThePictureAtItsOwnSize) {
    const Screenshot& reference = firstFrameAtScaleOne();
    writeScratchSettings("fit whole\n");
    FullScreenGranter windowManager;
    ProgramUnderTest game(builtProgram(), "/", "", {"--fullscreen", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    ASSERT_TRUE(waitUntil([&] { return game.clientArea().height == screen.height; }));
    ScreenArea picture{(screen.width - gameSide) / 2, (screen.height - gameSide) / 2, gameSide,
                       gameSide};
    ASSERT_TRUE(game.shows([&](const Screenshot&) {
        return differingPixels(game.screenshotOf(picture), reference) == 0;
    })) << "the picture at its own size, centred";
    Screenshot whole = game.screenshotOf({0, 0, screen.width, screen.height});
    keepForALook(whole, "full-screen-whole");
    std::uint32_t frame = whole.at(picture.left - 1, picture.top + 10);
    EXPECT_NE(frame, 0u);
    EXPECT_EQ(whole.at(picture.left + 10, picture.top - 1), frame) << "above the picture too";
    EXPECT_EQ(whole.at(picture.left - 3, picture.top + 10), 0u) << "thin: two pixels";
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST_F(FullScreen, ThePointerIsReadInGamePixelsAtAFractionalScale) {
    FullScreenGranter windowManager;
    ProgramUnderTest game(builtProgram(), "/", "", {"--fullscreen", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    ASSERT_TRUE(waitUntil([&] { return game.clientArea().height == screen.height; }));
    int side = screen.height, left = (screen.width - side) / 2;
    ScreenArea picture{left, 0, side, side};
    struct Case {
        int screenX, paddleLeft;
    };
    // Game x 400 begins at screen x 400 * 1080 / 768 = 562.5 from the picture's left.
    for (const Case& c :
         {Case{left + 563, 400}, Case{left + 281, 200}, Case{2, 0}, Case{screen.width - 2, 704}}) {
        SCOPED_TRACE("pointer at screen x " + std::to_string(c.screenX));
        game.movePointerOnScreen(c.screenX, 900);
        Screenshot seen;
        bool there = waitUntil([&] {
            seen = game.screenshotOf(picture);
            // The paddle's row, 700 game pixels down, read back at its centre.
            int edge = -1;
            int rowY = static_cast<int>((704 + 0.5) * side / gameSide);
            for (int x = 0; x < side && edge < 0; ++x)
                if (seen.at(x, rowY) != 0)
                    edge = x;
            int gameLeft =
                static_cast<int>(std::lround(edge * static_cast<double>(gameSide) / side));
            return std::abs(gameLeft - c.paddleLeft) <= 1;
        });
        EXPECT_TRUE(there);
    }
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}
