/*
 * Calls each cue through a function pointer and compares the one sound and channel that the
 * scripted platform recorded with those the table pairs it with.
 */
#include "game_fixture.h"
#include "sound_cues.h"

TEST_F(GameTest, EachCuePlaysItsSoundOnItsChannel) {
    startWithLevels({levelText({"1"})});
    scripted::sounds.clear();
    struct Case {
        void (*cue)();
        const Sound* sound;
        Channel channel;
    };
    // The table copies sound pointers and channel numbers as it is built, so it must come after
    // startWithLevels.
    const Case cases[] = {
        {cueLevelStart, startSound, noChannel},   {cuePaddle, paddleSound, paddleChannel},
        {cueStick, stickSound, noChannel},        {cueBlockHit, blockSound, blockChannel},
        {cueLaserShot, laserSound, laserChannel}, {cueEnlarge, enlargeSound, noChannel},
        {cueLife, lifeSound, noChannel},          {cueDeath, dieSound, noChannel},
        {cueEscape, escapeSound, noChannel},
    };
    for (const Case& c : cases) {
        // Emptied before each call, so entry 0 can only be this cue's.
        scripted::sounds.clear();
        c.cue();
        ASSERT_EQ(scripted::sounds.size(), 1u);
        EXPECT_EQ(scripted::sounds[0].sound, c.sound);
        EXPECT_EQ(scripted::sounds[0].channel, c.channel);
    }
    EXPECT_NE(blockChannel, paddleChannel);
    EXPECT_NE(paddleChannel, laserChannel);
}
