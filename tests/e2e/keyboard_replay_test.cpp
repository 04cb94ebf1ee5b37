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

// A key held until the paddle's left edge has gone past where `arrived`
// says, then let go; false when it never got there.
bool holdUntil(Hand& hand, ProgramUnderTest& game, KeySym key, bool (*arrived)(int edge, int from),
               int from) {
    hand.hold(key, true);
    bool there =
        game.shows([&](const Screenshot& shot) { return arrived(paddleLeftEdge(shot), from); });
    hand.hold(key, false);
    return there;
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
        ASSERT_TRUE(recorder.shows([](const Screenshot& shot) {
            return paddleLeftEdge(shot) == 200;
        })) << "after the serve pause the pointer steers";
        EXPECT_TRUE(holdUntil(
            hand, recorder, XK_Right, [](int edge, int from) { return edge > from + 100; }, 200))
            << "Right steers right";
        Screenshot atRest = recorder.stillPicture();
        int right = paddleLeftEdge(atRest);
        hand.press(XK_space);
        EXPECT_TRUE(recorder.shows([&](const Screenshot& shot) {
            return differingPixels(shot, atRest) > 0;
        })) << "Space serves";
        hand.press(XK_p);
        EXPECT_TRUE(recorder.shows(pauseSignShown));
        hand.press(XK_p);
        EXPECT_TRUE(recorder.shows([](const Screenshot& shot) { return !pauseSignShown(shot); }));
        EXPECT_TRUE(holdUntil(
            hand, recorder, XK_Left,
            [](int edge, int from) { return edge >= 0 && edge < from - 50; }, right))
            << "Left steers left";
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
