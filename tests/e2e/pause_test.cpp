// The pause in the real program under Xvfb: the P key, and the window losing
// the focus to another window. While paused the last frame stands dimmed under
// the sign and nothing moves; P or a click plays on, and that click does not
// also serve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <X11/keysym.h>

#include "decoy_window.h"
#include "full_screen_granter.h"
#include "hand.h"
#include "picture_checks.h"
#include "program_under_test.h"

namespace {

constexpr int gameSide = 768;    // pixels
constexpr int stillMillis = 600; // a span the paused picture must hold still through
constexpr int servePauseMillis = 2500;

// The sign stands in the middle of the picture.
ScreenArea signArea() {
    const Image* sign = builtInImage("paused.png");
    return {(gameSide - sign->width) / 2, (gameSide - sign->height) / 2, sign->width, sign->height};
}

// A paused picture: outside the sign each pixel is the frame before at half
// its brightness; the sign's upper half (its title, above the two lines of
// text) is the shipped image as it is, undimmed.
void expectPausedPictureOf(const Screenshot& paused, const Screenshot& before) {
    ScreenArea sign = signArea();
    int notDimmed = 0, lit = 0;
    for (int y = 0; y < gameSide; ++y)
        for (int x = 0; x < gameSide; ++x) {
            if (x >= sign.left && x < sign.left + sign.width && y >= sign.top &&
                y < sign.top + sign.height)
                continue;
            notDimmed += !dimmedFrom(paused.at(x, y), before.at(x, y));
            lit += before.at(x, y) > 0x030303 && paused.at(x, y) != before.at(x, y);
        }
    EXPECT_EQ(notDimmed, 0) << "the game around the sign is the frame before, dimmed";
    EXPECT_GT(lit, 20000) << "the blocks, the paddle and the lives are there, darker";

    const Image* image = builtInImage("paused.png");
    EXPECT_EQ(mismatchedPixels(paused, image, sign.left, sign.top, image->height / 2), 0)
        << "the sign stands undimmed in the middle";
}

// A level with many blocks, so that the dimmed picture has plenty of lit
// pixels to compare: the first level is small on purpose.
const std::vector<std::string> pausedGameOptions = {"--mute", "--level", "13"};

} // namespace

TEST(Pause, PHoldsTheFrameDimmedUnderTheSignUntilPAgainAndTheServePauseWaitsForIt) {
    ProgramUnderTest game(builtProgram(), "/", "", pausedGameOptions);
    Hand hand;
    hand.moveTo(300); // over the window, where the keys go with no window manager
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    // In the serve pause the picture stands still: the frame the pause dims.
    Screenshot before = game.screenshot();
    ASSERT_EQ(paddleLeftEdge(before), 300);

    hand.press(XK_p);
    ASSERT_TRUE(game.shows(pauseSignShown));
    Screenshot paused = game.screenshot();
    expectPausedPictureOf(paused, before);

    hand.moveTo(100); // would steer, were the serve pause over and the game playing
    // About time: held longer than the serve pause, the paused picture must not move.
    sleepMillis(servePauseMillis);
    EXPECT_EQ(differingPixels(game.screenshot(), paused), 0) << "nothing moves while paused";

    hand.press(XK_p);
    // Less than a second of the serve pause has passed in play: the paddle still waits.
    EXPECT_TRUE(game.shows([&](const Screenshot& shot) {
        return differingPixels(shot, before) == 0;
    })) << "the sign is gone, nothing moved";
    EXPECT_TRUE(game.shows([](const Screenshot& shot) { return paddleLeftEdge(shot) == 100; }))
        << "after the serve pause the paddle follows";

    hand.press(XK_p);
    ASSERT_TRUE(game.shows(pauseSignShown));
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0) << "Escape quits while paused";
    EXPECT_EQ(game.standardError(), "");
}

// A window manager that maps windows and a window of the test's own that takes
// the focus, as switching to another program does.
TEST(Pause, AnotherWindowTakingTheFocusPausesAndTheClickThatPlaysOnDoesNotServe) {
    FullScreenGranter windowManager;
    ProgramUnderTest game(builtProgram(), "/", "", pausedGameOptions);
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    DecoyWindow otherProgram;
    otherProgram.giveFocusTo(game.windowId()); // as a desktop does for a window it maps
    game.movePointer(200, 600);
    ASSERT_TRUE(game.shows([](const Screenshot& shot) { return paddleLeftEdge(shot) == 200; }))
        << "in play, the ball on the paddle";
    Screenshot playing = game.screenshot();

    otherProgram.takeFocus();
    ASSERT_TRUE(game.shows(pauseSignShown));
    Screenshot paused = game.screenshot();
    expectPausedPictureOf(paused, playing);

    // The focus coming back is not the player asking to play on. (SDL drops a
    // click that comes with the focus, as a click-to-focus desktop sends it.)
    otherProgram.giveFocusTo(game.windowId());
    // About time: nothing shows that the focus came back, so the picture is
    // looked at after a span in which it must have stayed paused.
    sleepMillis(stillMillis); // about time: an absence is seen only over a span
    EXPECT_EQ(differingPixels(game.screenshot(), paused), 0) << "still paused";
    game.click();
    EXPECT_TRUE(game.shows([&](const Screenshot& shot) {
        return differingPixels(shot, playing) == 0;
    })) << "playing again, the ball still on the paddle";
    game.click();
    EXPECT_TRUE(game.shows([&](const Screenshot& shot) {
        return differingPixels(shot, playing) > 0;
    })) << "the next click serves";

    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}
