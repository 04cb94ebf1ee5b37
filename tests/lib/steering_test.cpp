#include <gtest/gtest.h>

#include "lib/steering.h"
#include "platform/controls.h"
#include "platform/platform.h"

namespace {

constexpr int width = 768;
constexpr double frameSeconds = 1.0 / 60;

// Frames a key has to be held for the position to travel `distance` pixels.
int framesToTravel(double distance) {
    Steering steering;
    holdSteering(steering, 1);
    int frames = 0;
    while (steering.x < distance && frames < 10000) {
        advanceSteering(steering, frameSeconds, width);
        ++frames;
    }
    return frames;
}

} // namespace

TEST(SteeringTest, AHeldKeyCrossesTheFieldInWellUnderASecondAndATapMovesAboutABlock) {
    // The paddle's left edge travels 704 pixels from wall to wall.
    EXPECT_LT(framesToTravel(704) * frameSeconds, 0.7);
    EXPECT_GT(framesToTravel(704) * frameSeconds, 0.5) << "not so fast that it cannot be aimed";
    Steering tap;
    tap.x = 300;
    holdSteering(tap, 1);
    for (int frame = 0; frame < 5; ++frame) // a quick tap: about 80 ms
        advanceSteering(tap, frameSeconds, width);
    EXPECT_NEAR(tap.x - 300, 32, 6) << "one block's width";
}

TEST(SteeringTest, TheSpeedUpIsTheSameInBigOrSmallSteps) {
    Steering fine, coarse;
    holdSteering(fine, 1);
    holdSteering(coarse, 1);
    for (int step = 0; step < 100; ++step)
        advanceSteering(fine, 0.005, width);
    advanceSteering(coarse, 0.5, width);
    EXPECT_NEAR(fine.x, coarse.x, 1e-6) << "a slow frame moves it as far as quick ones";
}

TEST(SteeringTest, ThePointerAndTheKeysSteerWhicheverMovedLast) {
    Steering steering;
    steerToPointer(steering, 500);
    EXPECT_EQ(steeringX(steering), 500);
    holdSteering(steering, -1);
    advanceSteering(steering, 0.1, width);
    int afterKeys = steeringX(steering);
    EXPECT_LT(afterKeys, 500);
    steerToPointer(steering, 650);
    EXPECT_EQ(steeringX(steering), 650) << "the pointer takes over at once";
    // A drag beyond the window leaves the position outside; keys bring it
    // back in from the edge, not from far away.
    holdSteering(steering, 0);
    steerToPointer(steering, 2000);
    EXPECT_EQ(steeringX(steering), 2000);
    holdSteering(steering, -1);
    advanceSteering(steering, frameSeconds, width);
    EXPECT_LT(steeringX(steering), width - 1);
    EXPECT_GT(steeringX(steering), width - 10);
}

TEST(SteeringTest, HeldKeysPushTheWayPressedLastAndEachLetGoCounts) {
    Steering steering;
    struct Step {
        int way;
        bool down;
        int pushed; // the way the position is pushed after it
    };
    // Left and A both steer left; Right pressed over them wins while held.
    for (Step step : {Step{-1, true, -1}, Step{-1, true, -1}, Step{1, true, 1}, Step{-1, false, 1},
                      Step{1, false, -1}, Step{-1, false, 0}, Step{-1, false, 0}}) {
        holdSteeringKey(steering, step.way, step.down);
        EXPECT_EQ(steering.heldDirection, step.pushed) << (step.down ? "down " : "up ") << step.way;
    }
    holdSteeringKey(steering, 1, true);
    holdSteeringKey(steering, -1, true);
    releaseSteeringKeys(steering);
    EXPECT_EQ(steering.heldDirection, 0) << "every key let go at once";
    holdSteeringKey(steering, 1, true);
    EXPECT_EQ(steering.heldDirection, 1) << "no hold left over from before";
}

TEST(SteeringTest, KeysStopAtTheWindowsEdgesWhereTheExitIsStillReached) {
    Steering steering;
    steering.x = 10;
    holdSteering(steering, -1);
    advanceSteering(steering, 1, width);
    EXPECT_EQ(steeringX(steering), 0);
    holdSteering(steering, 1);
    advanceSteering(steering, 2, width);
    // 767, as far right as the pointer goes: past 704, so an open exit is taken.
    EXPECT_EQ(steeringX(steering), width - 1);
}

TEST(SteeringTest, TheStickHasADeadZoneAndGainsSpeedWithItsTilt) {
    struct Case {
        int axis;
        double expectPixelsInATenth; // moved in 0.1 s from 384
    };
    const Case cases[] = {
        {0, 0},
        {8000, 0},  // inside the dead zone: a worn stick at rest
        {-8000, 0}, //
        {32767, steerTopSpeed * 0.1},
        {-32768, -steerTopSpeed * 0.1},
        {20479, steerTopSpeed * 0.1 * 0.5 * 0.5}, // half the live travel: a quarter of the speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        Steering steering;
        steering.x = 384;
        tiltStick(steering, c.axis);
        advanceSteering(steering, 0.1, width);
        EXPECT_NEAR(steering.x - 384, c.expectPixelsInATenth, 0.5);
    }
}

// What each key does is a table, tried key by key in a real window
// (tests/devices/sdl/controls_test.cpp); here only what the table cannot say.
TEST(KeyControls, EnterWorksOnlyWithAltAndEscapeIsLeftToTheGame) {
    constexpr int enter = 0x0D;
    EXPECT_EQ(controlForKey(enter, true), Control::fullScreen);
    EXPECT_EQ(controlForKey(enter, false), Control::none) << "Enter alone is no control";
    EXPECT_EQ(controlForKey(virtualKeyEscape, false), Control::none) << "the game reads Escape";
    EXPECT_EQ(controlForKey('M', true), Control::mute) << "Alt changes only Enter";
    EXPECT_EQ(controlForKey('Q', false), Control::none);
}

// The paddle stood at 300 while the position was elsewhere: the keys and the
// stick take over from the paddle, the pointer keeps where it points.
TEST(SteeringTest, KeysAndStickStartFromThePaddleAndThePointerFromWhereItPoints) {
    Steering untouched; // nothing steered yet: a pointer that never came into the window
    steerFromPaddle(untouched, 300);
    EXPECT_EQ(steeringX(untouched), 300) << "the paddle stays where it was served";

    Steering keys;
    holdSteeringKey(keys, 1, true);
    advanceSteering(keys, 0.25, width); // held through the serve pause, far right of 0
    steerFromPaddle(keys, 300);         // the paddle did not follow during the pause
    advanceSteering(keys, frameSeconds, width);
    EXPECT_GT(steeringX(keys), 300) << "one frame right of the paddle, not left of it";
    EXPECT_LT(steeringX(keys), 330);

    Steering stick;
    tiltStick(stick, -32767);
    advanceSteering(stick, frameSeconds, width);
    steerFromPaddle(stick, 704); // the paddle held against the right wall
    advanceSteering(stick, frameSeconds, width);
    EXPECT_LT(steeringX(stick), 704) << "no dead travel back from beyond the wall";

    Steering pointer;
    steerToPointer(pointer, 760);
    steerFromPaddle(pointer, 704);
    EXPECT_EQ(steeringX(pointer), 760) << "the mouse's paddle is where the mouse is";
}

TEST(SteeringTest, APaddleWhereTheKeysLeftItKeepsTheirFraction) {
    Steering steering;
    steering.x = 300;
    holdSteeringKey(steering, 1, true);
    Steering unsynced = steering;
    for (int frame = 0; frame < 30; ++frame) {
        advanceSteering(steering, frameSeconds, width);
        steerFromPaddle(steering, steeringX(steering)); // the paddle followed
        advanceSteering(unsynced, frameSeconds, width);
    }
    EXPECT_DOUBLE_EQ(steering.x, unsynced.x) << "a paddle that followed slows nothing";
}
