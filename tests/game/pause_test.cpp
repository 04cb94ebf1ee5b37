/*
 * Exercises the pause through the real loop: loopFrame moves the clock on and calls
 * runFrameUnlessEscape, which reads the quit and pause input and then either plays a frame or
 * keeps the picture still. Tests queue presses or a loss of focus in the scripted input, run turns
 * of the loop and compare the game state, the draws and the count of presented frames from before
 * and after. A queued press is used up by the turn that acts on it, so each test queues a new one
 * for every step.
 */
#include <functional>

#include "game/frame_loop.h"
#include "game/pause.h"
#include "game_fixture.h"
#include "platform/input_state.h"
#include "presentation/interface_art.h"
#include "program/program_state.h"
#include "state/capsule_kinds.h"
#include "state/game_digest.h"

namespace {

const std::string someBlocks = levelWithRows({{5, "111111111111111111111111"}});

class PauseTest : public GameTest {
  protected:
    // One turn of the real loop, Escape and the pause included, after `millis` of the clock.
    bool loopFrame(int millis = 16) {
        scripted::clock += millis;
        return runFrameUnlessEscape();
    }

    // In play, a free ball in flight, a capsule falling, a bolt rising and the
    // paddle growing: every kind of motion and timer there is.
    void startPlayWithEverythingMoving() {
        startWithLevels({someBlocks});
        skipServePause();
        scripted::steeringX = 300;
        loopFrame();
        // Freed by hand rather than by a click, so no button press is involved and the velocity is
        // a known one.
        balls.item(0).stuck = 0;
        balls.item(0).xVel = 200;
        balls.item(0).yVel = -200;
        powerUps.append(PowerUp{100, 300, powerCatch, 0, 0, catchImage});
        lasers.append(Laser{500, 600});
        powers |= powerEnlarge;
        enlargeTimer = 0.4f;
        laserCooldown = 0.3f;
        loopFrame();
    }
};

// Everything that moves or counts down, as one comparable record.
struct Motion {
    float ballX, ballY, capsuleY, boltY, enlargeTimer, laserCooldown;
    int capsuleFrame;
    // Floats are compared exactly here on purpose: a paused game must not move by even a rounding
    // error.
    bool operator==(const Motion&) const = default;
};

Motion motionNow() {
    return Motion{balls.item(0).x, balls.item(0).y, powerUps.item(0).y,    lasers.item(0).y,
                  enlargeTimer,    laserCooldown,   powerUps.item(0).frame};
}

} // namespace

TEST_F(PauseTest, NothingMovesWhilePausedAndTheFirstFrameAfterMovesByOneFrame) {
    startPlayWithEverythingMoving();
    Motion before = motionNow();
    scripted::sounds.clear();
    scripted::pendingPauseHits = 1;
    // 300 turns of 16 ms are 4.8 s. The turn that reads the press must already stand still, since
    // the positions are compared with those from before it.
    for (int i = 0; i < 300; ++i) // five seconds of pause
        ASSERT_TRUE(loopFrame());
    EXPECT_TRUE(scripted::gamePaused);
    EXPECT_EQ(motionNow(), before);
    EXPECT_TRUE(scripted::sounds.empty()) << "no new sound starts";

    scripted::pendingPauseHits = 1;
    ASSERT_TRUE(loopFrame(16));
    EXPECT_FALSE(scripted::gamePaused);
    // The clock ran on during the pause. If lastMillis had not kept up with it, this frame would
    // be about 4.8 s long and would throw the ball far across the field.
    EXPECT_FLOAT_EQ(deltaTime, 0.016f) << "the frame after the pause is a frame, not the pause";
    EXPECT_FLOAT_EQ(balls.item(0).x, before.ballX + 200 * 0.016f);
}

TEST_F(PauseTest, EveryPhaseCountdownStandsStill) {
    struct Case {
        const char* phase;
        std::function<void()> enter;
        float* timer;
    };
    const Case cases[] = {
        {"serve pause", [] {}, &startDelay},
        {"death pause",
         [] {
             startDelay = 0;
             balls.clear();
         },
         &deathTimer},
        {"exit run",
         [] {
             startDelay = 0;
             skipOpen = 1;
             scripted::steeringX = 760;
         },
         &escapeTimer},
    };
    // Each case starts from a full reset. The death pause and the exit run also set startDelay to
    // 0 first, because they are entered from play, not from the serve pause.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        resetProgramState();
        scripted::reset();
        startWithLevels({someBlocks});
        loopFrame();
        c.enter();
        loopFrame();
        float left = *c.timer;
        ASSERT_GT(left, 0);
        int levelBefore = level, livesBefore = lives;
        scripted::pendingPauseHits = 1;
        for (int i = 0; i < 600; ++i) // ten seconds: longer than any countdown
            loopFrame();
        // 600 turns are 9.6 s, while the longest countdown here is under 2.5 s. Level and lives
        // are compared too, since a countdown that ran out would load a level or spend a life.
        EXPECT_EQ(*c.timer, left);
        EXPECT_EQ(level, levelBefore);
        EXPECT_EQ(lives, livesBefore);
        scripted::pendingPauseHits = 1;
        loopFrame();
        EXPECT_FLOAT_EQ(*c.timer, left - 0.016f);
    }
}

TEST_F(PauseTest, TheStillPictureIsDrawnOnceDimmedUnderTheSignThenHeld) {
    startPlayWithEverythingMoving();
    // A copy, because the next drawn frame replaces the recorded list.
    std::vector<DrawCall> lastGameFrame = scripted::draws;
    int presented = scripted::framesPresented;
    scripted::pendingPauseHits = 1;
    loopFrame();
    EXPECT_EQ(scripted::framesPresented, presented + 1);
    EXPECT_EQ(scripted::screenDims, 1);
    ASSERT_GE(scripted::draws.size(), lastGameFrame.size() + 1);
    // The pause picture must begin with the same draws in the same order as the last game frame;
    // the sign and its text come after them.
    for (std::size_t i = 0; i < lastGameFrame.size(); ++i) {
        EXPECT_EQ(scripted::draws[i].image, lastGameFrame[i].image) << i;
        EXPECT_EQ(scripted::draws[i].x, lastGameFrame[i].x) << i;
        EXPECT_EQ(scripted::draws[i].y, lastGameFrame[i].y) << i;
        EXPECT_EQ(scripted::draws[i].frame, lastGameFrame[i].frame) << i;
    }
    EXPECT_EQ(drawsOf(pauseSignImage), 1);
    EXPECT_GT(drawsOf(fontImage), 0) << "the level is written on the sign";

    for (int i = 0; i < 10; ++i)
        loopFrame();
    EXPECT_EQ(scripted::framesPresented, presented + 1) << "a still picture is not drawn again";
    EXPECT_EQ(scripted::framesHeld, 10);

    scripted::pictureKept = false; // uncovered: the window lost it
    loopFrame();
    EXPECT_EQ(scripted::framesPresented, presented + 2);
    EXPECT_EQ(drawsOf(pauseSignImage), 1);
}

TEST_F(PauseTest, WhatPlaysOnIsUsedUpAndNeitherServesNorFires) {
    struct Case {
        const char* how;
        std::function<void()> playOn;
    };
    const Case cases[] = {
        {"a click (or Space, Up, the south button)",
         [] { scripted::pendingButtonHits[leftButton] = 1; }},
        {"the pause key", [] { scripted::pendingPauseHits = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        resetProgramState();
        scripted::reset();
        startWithLevels({someBlocks});
        skipServePause();
        // With the laser power on and the ball still stuck, a click that leaked into play would
        // show itself twice, as a freed ball and as a bolt.
        powers |= powerLaser;
        scripted::steeringX = 300;
        loopFrame();
        ASSERT_EQ(balls.item(0).stuck, 1);
        scripted::pendingPauseHits = 1;
        loopFrame();
        ASSERT_TRUE(scripted::gamePaused);
        c.playOn();
        loopFrame();
        EXPECT_FALSE(scripted::gamePaused);
        EXPECT_EQ(balls.item(0).stuck, 1) << "the ball stays served on the paddle";
        EXPECT_EQ(lasers.count(), 0) << "no bolt fired";
        // A fresh click works at once, so playing on uses up its own press but does not block
        // later ones.
        scripted::pendingButtonHits[leftButton] = 1;
        loopFrame();
        EXPECT_EQ(balls.item(0).stuck, 0) << "the next click serves";
    }
}

TEST_F(PauseTest, LosingTheWindowPausesUntilThePlayerComesBack) {
    startWithLevels({someBlocks});
    skipServePause();
    scripted::pendingFocusLosses = 1;
    loopFrame();
    EXPECT_TRUE(scripted::gamePaused);
    // Away again while paused, with a stray press: still paused.
    scripted::pendingFocusLosses = 1;
    scripted::pendingPauseHits = 1;
    // Losing the focus wins over the press in the same turn, and the press is used up as well: the
    // next turn, with no input, is still paused.
    loopFrame();
    EXPECT_TRUE(scripted::gamePaused);
    loopFrame();
    EXPECT_TRUE(scripted::gamePaused) << "it waits for the player";
    scripted::pendingButtonHits[leftButton] = 1;
    loopFrame();
    EXPECT_FALSE(scripted::gamePaused);
}

TEST_F(PauseTest, EscapeQuitsWhilePaused) {
    startWithLevels({someBlocks});
    scripted::pendingPauseHits = 1;
    loopFrame();
    ASSERT_TRUE(scripted::gamePaused);
    scripted::pendingKeyHits[quitKey] = 1;
    EXPECT_FALSE(loopFrame());
}

TEST_F(PauseTest, F1TurnsTheSignOverToTheHelpPageAndBackOnlyWhilePaused) {
    startWithLevels({someBlocks}); // no capsule falling: those on the page are the page's
    skipServePause();
    loopFrame();
    scripted::pendingKeyHits[virtualKeyF1] = 1;
    loopFrame();
    EXPECT_FALSE(scripted::gamePaused) << "F1 in play does nothing";
    EXPECT_EQ(scripted::pendingKeyHits[virtualKeyF1], 1) << "and is not even read";

    // The F1 hit from play is still pending at this point. Opening the pause has to drop it, or
    // the pause would come up on the help page.
    scripted::pendingPauseHits = 1;
    loopFrame();
    ASSERT_EQ(drawsOf(pauseSignImage), 1) << "the press made in play is not kept for the pause";
    scripted::pendingKeyHits[virtualKeyF1] = 1;
    loopFrame();
    EXPECT_TRUE(scripted::gamePaused);
    EXPECT_EQ(drawsOf(pauseSignImage), 0) << "the page in place of the sign";
    // One draw of each image can be expected only because no capsule is falling in the game
    // picture underneath.
    for (const CapsuleKind& kind : capsuleKinds)
        EXPECT_EQ(drawsOf(*kind.image), 1) << "every capsule is shown: " << kind.letter;
    EXPECT_EQ(scripted::screenDims, 2) << "darker than the sign's picture, to be read";

    scripted::pendingKeyHits[virtualKeyF1] = 1;
    loopFrame();
    EXPECT_EQ(drawsOf(pauseSignImage), 1) << "F1 again goes back to the sign";

    scripted::pendingKeyHits[virtualKeyF1] = 1; // the page, then played on from it
    loopFrame();
    // Playing on from the help page must also turn it back, since the next pause is checked to
    // open on the sign.
    scripted::pendingPauseHits = 1;
    loopFrame();
    EXPECT_FALSE(scripted::gamePaused);
    scripted::pendingPauseHits = 1;
    loopFrame();
    EXPECT_EQ(drawsOf(pauseSignImage), 1) << "the next pause opens on the sign";
}

TEST_F(PauseTest, AGamepadsBackPausesInPlayAndQuitsAPause) {
    startWithLevels({someBlocks});
    skipServePause();
    loopFrame();
    controlPressed(Control::back);
    EXPECT_TRUE(loopFrame()) << "one stray press never ends a run";
    ASSERT_TRUE(scripted::gamePaused);
    // The first press was used up by opening the pause, so it takes this second one, sent while
    // paused, to make the loop return false.
    controlPressed(Control::back);
    EXPECT_FALSE(loopFrame()) << "pressed again while paused, it quits as Escape does";
}
