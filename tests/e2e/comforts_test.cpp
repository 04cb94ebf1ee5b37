// What a new player meets in the real program beyond the rules of play: the
// paddle never jumps when the pointer stays away, the help page in the pause,
// a larger window the screen has no room for, a replay held by its watcher,
// and the line every run ends with.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "hand.h"
#include "launch.h"
#include "picture_checks.h"
#include "program_under_test.h"
#include "state/game_state.h"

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
#define STRIP_FILE(power, bit, cell, letter, picture, file, ...) file,
    for (const char* file : {BRICKFALL_CAPSULE_KINDS(STRIP_FILE)}) { // resources/NAME
#undef STRIP_FILE
        static std::map<std::string, Image*> strips;
        Image*& strip = strips[file];
        setMaskColour(255, 0, 255); // see-through, as the game loads them
        if (!strip)
            strip = loadImageStrip(
                (std::filesystem::path(builtResources()).parent_path() / file).string(), cellWidth,
                cellHeight, 0, capsuleFrames, defaultImageFlags);
        shown += strip && mismatchedPixels(shot, strip, 72, 96 + 28 * row, 16) == 0;
        ++row;
    }
    return shown;
}

// How long a recording plays, from its replay's summary ("frames N ...").
int recordedMillis(const std::string& summary) {
    return summary.rfind("frames ", 0) == 0 ? std::stoi(summary.substr(7)) * 1000 / 60 : 0;
}

} // namespace

// The pointer kept outside the window all game long, the keys given the
// focus: a tap of Right, in the serve pause or just after it, moves the
// paddle on from where it was served, never from the window's left wall.
TEST(Comforts, WithThePointerNeverInTheWindowThePaddleStaysAndTheKeysMoveItFromThere) {
    Hand hand;
    hand.moveTo(-20, -20); // above and left of the window
    ProgramUnderTest game(builtProgram(), "/", "", {"--mute"});
    ASSERT_TRUE(game.waitForWindow(10000)) << game.standardError();
    XSetInputFocus(hand.display, game.windowId(), RevertToParent, CurrentTime);
    XSync(hand.display, False);
    ASSERT_EQ(paddleLeftEdge(game.screenshot()), servedPaddleX);

    hand.press(XK_Right);
    hand.press(XK_space); // kept through the serve pause: it serves in play's first frame
    ASSERT_TRUE(game.shows([](const Screenshot& shot) { return !ballOnThePaddle(shot); }))
        << "the ball was served";
    int edge = paddleLeftEdge(game.screenshot());
    EXPECT_GE(edge, servedPaddleX) << "play began with the paddle where it was served";
    EXPECT_LT(edge, servedPaddleX + 120) << "or a tap's travel right of it";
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
    ASSERT_TRUE(game.shows([](const Screenshot& shot) {
        return capsulesShown(shot) == capsuleKindCount;
    })) << "the help page";
    EXPECT_FALSE(pauseSignShown(game.screenshot()));
    hand.press(XK_F1);
    EXPECT_TRUE(game.shows(pauseSignShown)) << "F1 again: back to the sign";
    hand.press(XK_F1);
    ASSERT_TRUE(
        game.shows([](const Screenshot& shot) { return capsulesShown(shot) == capsuleKindCount; }));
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
    std::string title = waitForTitle(hand.display, game.windowId(),
                                     "Brickfall \u2014 level 1 of 30: First Light \u2014 no larger "
                                     "window: the screen has no room for "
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
    fs::path install = copyOfTheInstall("replay-held");
    fs::path recording = install / "short.bfr";
    Hand hand;
    {
        ProgramUnderTest recorder((install / "brickfall").string(), install.string(), "",
                                  {"--record", recording.string(), "--mute"});
        hand.moveTo(200);
        ASSERT_TRUE(recorder.waitForWindow(10000)) << recorder.standardError();
        ASSERT_TRUE(recorder.shows([](const Screenshot& shot) {
            return paddleLeftEdge(shot) == 200;
        })) << "the serve pause is over: a few seconds recorded";
        recorder.pressEscape();
        ASSERT_EQ(recorder.waitForExit(5000), 0);
    }
    Ending headless = waitForEnd(
        start(install / "brickfall", {{"--replay", recording.string(), "--headless"}, {}, false}),
        20000);
    ASSERT_EQ(headless.status, 0) << headless.standardError;

    ProgramUnderTest watched((install / "brickfall").string(), install.string(), "",
                             {"--replay", recording.string(), "--mute"});
    ASSERT_TRUE(watched.waitForWindow(10000)) << watched.standardError();
    hand.press(XK_p);
    ASSERT_TRUE(watched.shows(pauseSignShown)) << "the watcher's P holds the replay";
    Screenshot held = watched.stillPicture();
    // About time: held for longer than the whole recording plays, the replay
    // must still stand where it was held.
    int outlasting = recordedMillis(headless.standardOutput) + 1000;
    sleepMillis(outlasting); // time is what is tested: the hold outlasts the recording
    EXPECT_TRUE(watched.running()) << "held, the replay does not run out";
    EXPECT_EQ(differingPixels(watched.screenshot(), held), 0) << "nothing moves while held";
    hand.press(XK_p);
    EXPECT_TRUE(watched.shows([](const Screenshot& shot) { return !pauseSignShown(shot); }));
    ASSERT_EQ(watched.waitForExit(30000), 0) << watched.standardError();
    EXPECT_EQ(watched.standardOutput(), headless.standardOutput)
        << "held or not, the replay ends in the recorded state";
    fs::remove_all(install);
}
