// A game played with the keys alone in a real window and recorded: steering,
// serving with Space, a pause. Replayed with no window (twice) and in a window
// titled after the recording, it ends in the same state.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <filesystem>

#include "hand.h"
#include "launch.h"
#include "picture_checks.h"
#include "program_under_test.h"

namespace fs = std::filesystem;

namespace {

constexpr int servePauseMillis = 2500;

void holdFor(Hand& hand, KeySym key, int millis) {
    hand.hold(key, true);
    sleepMillis(millis);
    hand.hold(key, false);
    sleepMillis(200);
}

} // namespace

TEST(KeyboardReplay, AGamePlayedWithTheKeysReplaysToTheSameEndWithAndWithoutAWindow) {
    fs::path install = copyOfTheInstall("keys");
    fs::path recording = install / "keys.bfr";
    {
        ProgramUnderTest recorder((install / "brickfall").string(), install.string(), "",
                                  {"--record", recording.string()});
        Hand hand;
        hand.moveTo(200); // the pointer steers until a key does
        ASSERT_TRUE(recorder.waitForWindow(10000)) << recorder.standardError();
        sleepMillis(servePauseMillis);
        int steered = paddleLeftEdge(recorder.screenshot());
        ASSERT_EQ(steered, 200);
        holdFor(hand, XK_Right, 300);
        int right = paddleLeftEdge(recorder.screenshot());
        EXPECT_GT(right, steered + 100) << "Right steers right";
        hand.press(XK_space);
        sleepMillis(300);
        hand.press(XK_p);
        sleepMillis(500);
        hand.press(XK_p);
        sleepMillis(200);
        holdFor(hand, XK_Left, 200);
        EXPECT_LT(paddleLeftEdge(recorder.screenshot()), right - 50) << "Left steers left";
        hand.pressEscape();
        ASSERT_EQ(recorder.waitForExit(5000), 0) << recorder.standardError();
    }

    Launch headless;
    headless.arguments = {"--replay", recording.string(), "--headless"};
    Ending first = waitForEnd(start(install / "brickfall", headless), 10000);
    EXPECT_EQ(first.status, 0) << first.standardError;
    ASSERT_EQ(first.standardOutput.rfind("frames ", 0), 0u) << first.standardOutput;
    Ending second = waitForEnd(start(install / "brickfall", headless), 10000);
    EXPECT_EQ(second.standardOutput, first.standardOutput);

    Hand hand;
    hand.moveTo(700); // the real pointer and keys are ignored by a replay
    Launch windowedReplay;
    windowedReplay.arguments = {"--replay", recording.string()};
    Started windowed = start(install / "brickfall", windowedReplay);
    Window window = waitForGameWindow(hand.display, windowed.pid, 10000);
    ASSERT_NE(window, 0u);
    const std::string title = "Brickfall \u2014 replay of keys.bfr";
    EXPECT_EQ(waitForTitle(hand.display, window, title), title);
    hand.hold(XK_Left, true);
    Ending replayed = waitForEnd(windowed, 20000);
    hand.hold(XK_Left, false);
    EXPECT_EQ(replayed.status, 0) << replayed.standardError;
    EXPECT_EQ(replayed.standardOutput, first.standardOutput);
    fs::remove_all(install);
}
