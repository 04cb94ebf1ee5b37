// What a new player meets in the real program beyond the rules of play: the
// paddle never jumps when the pointer stays away, the help page in the pause,
// a larger window the screen has no room for, a replay held by its watcher,
// and the line every run ends with.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <algorithm>
#include <filesystem>

#include "hand.h"
#include "launch.h"
#include "picture_checks.h"
#include "program_under_test.h"

namespace fs = std::filesystem;

namespace {

constexpr int servedPaddleX = 300; // where a level's paddle stands

// The ball resting on the paddle at the serve, at (356, 692): lit there.
bool ballOnThePaddle(const Screenshot& shot) {
    return shot.at(360, 696) != 0;
}

// The help page's capsules, each frame 0 of its strip where the page draws it.
int capsulesShown(const Screenshot& shot) {
    int shown = 0, row = 0;
    for (const char* strip : {"e.png", "c.png", "d.png", "s.png", "l.png", "p.png", "x.png"})
        shown += mismatchedPixels(shot, shippedImage(strip), 72, 96 + 28 * row++, 16) == 0;
    return shown;
}

} // namespace

// The pointer kept outside the window all game long, the keys given the
// focus: the paddle waits where it was served, and Right moves it on from
// there, never from the window's left wall.
TEST(Comforts, WithThePointerNeverInTheWindowThePaddleStaysAndTheKeysMoveItFromThere) {
    Hand hand;
    hand.moveTo(-20, -20); // above and left of the window
    ProgramUnderTest game(builtProgram(), "/", "", {"--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    XSetInputFocus(hand.display, game.windowId(), RevertToParent, CurrentTime);
    XSync(hand.display, False);
    ASSERT_EQ(paddleLeftEdge(game.screenshot()), servedPaddleX);

    hand.press(XK_space); // kept through the serve pause: it serves in play's first frame
    ASSERT_TRUE(game.shows([](const Screenshot& shot) { return !ballOnThePaddle(shot); }))
        << "the ball was served";
    EXPECT_EQ(paddleLeftEdge(game.screenshot()), servedPaddleX)
        << "play began with the paddle where it was served";

    hand.press(XK_Right);
    ASSERT_TRUE(game.shows([](const Screenshot& shot) {
        return paddleLeftEdge(shot) != servedPaddleX;
    }));
    int moved = paddleLeftEdge(game.stillPicture());
    EXPECT_GT(moved, servedPaddleX) << "a tap of Right moves it right of where it stood";
    EXPECT_LT(moved, servedPaddleX + 120) << "by about a block, not across the field";
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST(Comforts, F1InThePauseShowsEveryCapsuleAndTheControlsAndF1AgainTheSign) {
    ProgramUnderTest game(builtProgram(), "/", "", {"--mute"});
    Hand hand;
    hand.moveTo(300);
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    hand.press(XK_F1);
    hand.press(XK_p);
    ASSERT_TRUE(game.shows(pauseSignShown)) << "F1 in play opens nothing; P pauses";
    hand.press(XK_F1);
    ASSERT_TRUE(game.shows([](const Screenshot& shot) { return capsulesShown(shot) == 7; }))
        << "the help page";
    EXPECT_FALSE(pauseSignShown(game.screenshot()));
    hand.press(XK_F1);
    EXPECT_TRUE(game.shows(pauseSignShown)) << "F1 again: back to the sign";
    hand.press(XK_F1);
    ASSERT_TRUE(game.shows([](const Screenshot& shot) { return capsulesShown(shot) == 7; }));
    hand.press(XK_p);
    EXPECT_TRUE(game.shows([](const Screenshot& shot) {
        return capsulesShown(shot) == 0 && !pauseSignShown(shot);
    })) << "P plays on from the page";
    game.pressEscape();
    EXPECT_EQ(game.waitForExit(5000), 0);
}

// The test's screen is 1024 pixels high: no room for a window of 1536.
TEST(Comforts, PlusWithNoRoomForALargerWindowSaysSoOnceAndInTheTitle) {
    ProgramUnderTest game(builtProgram(), "/", "", {"--mute"});
    Hand hand;
    hand.moveTo(300);
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    hand.press(XK_plus);
    std::string title = waitForTitle(
        hand.display, game.windowId(),
        "Brickfall \u2014 level 1 of 30 \u2014 no larger window: the screen has no room for "
        "1536 pixels");
    EXPECT_NE(title.find("no larger window"), std::string::npos) << title;
    hand.press(XK_plus);
    hand.press(XK_p); // taken after the second +: its sign says both were handled
    ASSERT_TRUE(game.shows(pauseSignShown));
    game.pressEscape();
    ASSERT_EQ(game.waitForExit(5000), 0);
    EXPECT_EQ(game.standardError(),
              "brickfall: + makes the window no larger: the screen has no room for 1536 pixels\n")
        << "said once";
}

TEST(Comforts, EveryRunEndsWithALineSayingHowFarItGotAndHowItEnded) {
    fs::path install = copyOfTheInstall("run-end-line");
    Hand hand;
    hand.moveTo(300);
    Started started = start(install / "brickfall", {{"--mute", "--level", "3"}, {}, false});
    Window window = waitForGameWindow(hand.display, started.pid, 10000);
    ASSERT_NE(window, 0u);
    hand.pressEscape();
    Ending ending = waitForEnd(started, 5000);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.standardOutput,
              "brickfall: you reached level 3 of 30; the furthest kept for --continue is level 3; "
              "you left with Escape\n");
    fs::remove_all(install);
}

TEST(Comforts, AReplayInAWindowIsHeldWithPAndEndsAsIfNeverHeld) {
    fs::path recording = fs::path(BRICKFALL_REPLAYS) / "clears-a-level.bfr";
    Ending headless =
        waitForEnd(start(builtProgram(), {{"--replay", recording.string(), "--headless"}, {}, false}),
                   20000);
    ASSERT_EQ(headless.status, 0) << headless.standardError;

    ProgramUnderTest watched(builtProgram(), "/", "", {"--replay", recording.string(), "--mute"});
    Hand hand;
    hand.moveTo(300);
    ASSERT_TRUE(watched.waitForWindow(10000)) << watched.standardError();
    hand.press(XK_p);
    ASSERT_TRUE(watched.shows(pauseSignShown)) << "the watcher's P holds the replay";
    Screenshot held = watched.stillPicture();
    ASSERT_TRUE(pauseSignShown(held));
    Screenshot later = watched.stillPicture();
    EXPECT_EQ(differingPixels(held, later), 0) << "nothing moves while held";
    hand.press(XK_p);
    EXPECT_TRUE(watched.shows([](const Screenshot& shot) { return !pauseSignShown(shot); }));
    ASSERT_EQ(watched.waitForExit(60000), 0) << watched.standardError();
    EXPECT_EQ(watched.standardOutput(), headless.standardOutput)
        << "held or not, the replay ends in the recorded state";
}
