// The real program shown larger than its 768 x 768 picture, at --scale 2 and in
// full screen fitted whole (`fit whole` in the settings): every game pixel is
// a square of screen pixels of one colour, the picture is the very one drawn
// at scale 1, and the pointer is read back in game pixels. Needs a screen
// larger than twice the picture (XVFB_SCREEN); the full screen also needs a
// window manager to grant it, here the test's own. Full screen at a
// fractional scale, the default, is full_screen_test.cpp's.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "full_screen_granter.h"
#include "launch.h"
#include "picture_checks.h"
#include "program_under_test.h"

namespace {

constexpr int gameSide = 768; // pixels
constexpr int paddleTop = 700;

// Where full screen must show the picture: scaled by `factor`, centred.
ScreenArea centredPicture(const ScreenSize& screen, int factor) {
    int side = factor * gameSide;
    return {(screen.width - side) / 2, (screen.height - side) / 2, side, side};
}

// The window at scale 2 stands at (32, 32) and must be on the screen whole.
::testing::AssertionResult roomForScaleTwo() {
    ScreenSize screen = screenSize();
    if (std::min(screen.width, screen.height) >= 32 + 2 * gameSide)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "run on a screen of at least 1568 x 1568 (XVFB_SCREEN)";
}

// Moves the real pointer to each screen x in turn and checks where the paddle
// is drawn, in game pixels, in the picture shown at `factor` from `picture`.
struct PointerCase {
    int screenX;
    int paddleLeft; // game pixels: the pointer gives the paddle's left edge
};

void expectPaddleFollows(ProgramUnderTest& game, const ScreenArea& picture, int factor,
                         const std::vector<PointerCase>& cases) {
    const Image* paddle = shippedImage("paddle.png");
    int pointerY = picture.top + 600 * factor;
    for (const PointerCase& c : cases) {
        SCOPED_TRACE("pointer at screen x " + std::to_string(c.screenX));
        game.movePointerOnScreen(c.screenX, pointerY);
        // The frame that reads the move shows it (the first, once the serve
        // pause is over): look until it does.
        Screenshot shot, drawn;
        waitUntil([&] {
            shot = game.screenshotOf(picture);
            drawn = gamePixels(shot, factor);
            return mismatchedPixels(drawn, paddle, c.paddleLeft, paddleTop) == 0;
        });
        EXPECT_EQ(unevenBlocks(shot, factor), 0);
        EXPECT_EQ(mismatchedPixels(drawn, paddle, c.paddleLeft, paddleTop), 0);
        // Nothing of the paddle's rows is lit outside it: no second, stale paddle.
        int litBeside = 0;
        for (int x = 0; x < gameSide; ++x)
            litBeside += (x < c.paddleLeft || x >= c.paddleLeft + 64) && drawn.at(x, paddleTop + 8);
        EXPECT_EQ(litBeside, 0);
    }
}

} // namespace

TEST(ScaledWindow, AtScaleTwoEachGamePixelIsATwoByTwoSquareOfTheScaleOnePicture) {
    const Screenshot& reference = firstFrameAtScaleOne();
    ASSERT_EQ(mismatchedPixels(reference, shippedImage("paddle.png"), 300, paddleTop), 0)
        << "the scale-1 picture shows the served paddle";

    ASSERT_TRUE(roomForScaleTwo());
    ProgramUnderTest game(builtProgram(), "/", "", {"--scale", "2", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    ScreenArea client = game.clientArea();
    EXPECT_EQ(client.width, 2 * gameSide);
    EXPECT_EQ(client.height, 2 * gameSide);
    Screenshot shot = game.screenshotOf(client);
    EXPECT_EQ(unevenBlocks(shot, 2), 0);
    EXPECT_EQ(differingPixels(gamePixels(shot, 2), reference), 0);
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST(ScaledWindow, AtScaleTwoThePaddleFollowsThePointerInGamePixels) {
    ASSERT_TRUE(roomForScaleTwo());
    ProgramUnderTest game(builtProgram(), "/", "", {"--scale", "2", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    ScreenArea client = game.clientArea();
    ASSERT_EQ(client.width, 2 * gameSide);
    // Window x 801 is game x 400; read unscaled it would hold the paddle at the right edge.
    expectPaddleFollows(game, client, 2,
                        {{client.left + 801, 400},
                         {client.left + 2 * 704 + 20, 704},
                         {client.left + 2 * gameSide - 1, 704},
                         {client.left + 201, 100},
                         {client.left, 0}});
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST(ScaledWindow, FittedWholeFullScreenCentresThePictureAtTheLargestWholeScaleInAFrame) {
    const Screenshot& reference = firstFrameAtScaleOne();
    ScreenSize screen = screenSize();
    int factor = std::min(screen.width, screen.height) / gameSide;
    ASSERT_GE(factor, 2) << "run on a screen of at least 1536 x 1536 (XVFB_SCREEN)";
    ScreenArea picture = centredPicture(screen, factor);
    writeScratchSettings("fit whole\n");

    FullScreenGranter windowManager;
    ProgramUnderTest game(builtProgram(), "/", "", {"--fullscreen", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    EXPECT_EQ(windowManager.grants(), 1) << "the game asks the window manager for full screen";
    ScreenArea client = game.clientArea();
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.width, screen.width);
    EXPECT_EQ(client.height, screen.height);

    Screenshot whole = game.screenshotOf({0, 0, screen.width, screen.height});
    // Black around the picture but for a thin grey frame just outside it.
    int frame = picture.height / 360;
    std::uint32_t frameColour = whole.at(picture.left - 1, picture.top);
    EXPECT_NE(frameColour, 0u);
    int strays = 0;
    auto within = [](int at, int from, int length) { return at >= from && at < from + length; };
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            if (within(x, picture.left, picture.width) && within(y, picture.top, picture.height))
                continue;
            bool onFrame = within(x, picture.left - frame, picture.width + 2 * frame) &&
                           within(y, picture.top - frame, picture.height + 2 * frame);
            strays += whole.at(x, y) != (onFrame ? frameColour : 0u);
        }
    EXPECT_EQ(strays, 0) << "black around the picture and its frame";
    Screenshot shown = game.screenshotOf(picture);
    EXPECT_EQ(unevenBlocks(shown, factor), 0);
    EXPECT_EQ(differingPixels(gamePixels(shown, factor), reference), 0);
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
    forgetScratchHome();
}

TEST(ScaledWindow, InFullScreenThePointerIsReadInGamePixelsAndTheBorderHoldsThePaddleAtAnEdge) {
    ScreenSize screen = screenSize();
    int factor = std::min(screen.width, screen.height) / gameSide;
    ASSERT_GE(factor, 2) << "run on a screen of at least 1536 x 1536 (XVFB_SCREEN)";
    ScreenArea picture = centredPicture(screen, factor);
    ASSERT_GT(picture.left, 4) << "a black border to the left of the picture";
    writeScratchSettings("fit whole\n");

    FullScreenGranter windowManager;
    ProgramUnderTest game(builtProgram(), "/", "", {"--fullscreen", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    expectPaddleFollows(game, picture, factor,
                        {{picture.left + factor * 400, 400},
                         {2, 0}, // over the black border
                         {picture.left + factor * 200 + 1, 200},
                         {screen.width - 2, 704}});
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
    forgetScratchHome();
}

// With no window manager to grant full screen (a bare X server, a kiosk) the
// window keeps its own size, and the picture must fill it whole at scale 1
// rather than be placed for a screen it never got.
TEST(ScaledWindow, FullScreenThatNobodyGrantsShowsThePictureWholeInTheWindow) {
    const Screenshot& reference = firstFrameAtScaleOne();
    ProgramUnderTest game(builtProgram(), "/", "", {"--fullscreen", "--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    ScreenArea client = game.clientArea();
    ASSERT_EQ(client.width, gameSide) << "a window manager granted full screen after all";
    EXPECT_EQ(differingPixels(game.screenshotOf(client), reference), 0);
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}
