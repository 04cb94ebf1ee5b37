/*
 * Checks the mixer by the samples it renders, with no audio device. Most sounds hold one constant
 * level, so a single output sample tells which of them are playing. A play on a given channel
 * replaces what is there, while a play on noChannel sounds beside the others until the voices run
 * out. Output is stereo and interleaved, so frame f starts at index 2 * f.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/mixer.h"

namespace {

// A sound of `frames` stereo frames all at `level`.
Sound constantSound(int frames, float level) {
    Sound sound;
    sound.samples.assign(static_cast<std::size_t>(frames) * 2, level);
    return sound;
}

std::vector<std::int16_t> render(Mixer& mixer, int frames) {
    // The filler is neither silence nor a level used here, so a sample the mixer failed to write
    // cannot pass for a rendered 0.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
    mixerRender(mixer, out.data(), frames);
    return out;
}

// The 16-bit sample expected for a level, rounded to nearest: 0.25 gives 8191.75, plus a half and
// cut is 8192. Adding a half rounds correctly only for levels that are not negative.
constexpr std::int16_t level(float value) {
    return static_cast<std::int16_t>(value * 32767 + 0.5f);
}

} // namespace

TEST(Mixer, ACueIsSilentAndAPlayOnItsChannelCutsAndRestarts) {
    auto mixer = std::make_unique<Mixer>();
    Sound first = constantSound(100, 0.25f);
    Sound second = constantSound(10, 0.5f);
    Channel channel = mixerCue(*mixer, &first);
    EXPECT_EQ(render(*mixer, 4), std::vector<std::int16_t>(8, 0)) << "a cue makes no sound";

    mixerPlay(*mixer, &first, channel);
    EXPECT_EQ(render(*mixer, 4)[0], level(0.25f));
    EXPECT_EQ(mixerPlay(*mixer, &second, channel), channel);
    // Two frames more than the second sound has: samples 0 to 19 are its 10 frames, and 20 begins
    // the silence.
    std::vector<std::int16_t> out = render(*mixer, 12);
    EXPECT_EQ(out[0], level(0.5f)) << "the first sound is cut, not summed";
    EXPECT_EQ(out[19], level(0.5f));
    EXPECT_EQ(out[20], 0) << "after the second sound's 10 frames the channel is silent";
}

TEST(Mixer, FreshPlaysOverlapAndRunToTheirEnd) {
    auto mixer = std::make_unique<Mixer>();
    Sound sound = constantSound(6, 0.25f);
    mixerPlay(*mixer, &sound, noChannel);
    // The first play uses 2 of its 6 frames here, so 4 overlap the second play: samples 0 to 7
    // hold both, 8 to 11 the second alone.
    render(*mixer, 2);
    mixerPlay(*mixer, &sound, noChannel);
    std::vector<std::int16_t> out = render(*mixer, 8);
    EXPECT_EQ(out[0], level(0.5f)) << "both plays sound together";
    EXPECT_EQ(out[7], level(0.5f));
    EXPECT_EQ(out[8], level(0.25f)) << "the first ended after its 6 frames";
    EXPECT_EQ(out[12], 0);
}

TEST(Mixer, AFinishedSoundFreesItsFreshChannel) {
    auto mixer = std::make_unique<Mixer>();
    Sound shortSound = constantSound(1, 0.1f);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < maxFreshVoices; ++i)
            mixerPlay(*mixer, &shortSound, noChannel);
        std::vector<std::int16_t> out = render(*mixer, 2);
        // The sum is 3.2 before clamping. About ten voices would already reach full scale, so this
        // does not show that all of them sound.
        EXPECT_EQ(out[0], level(1.0f)) << "32 voices at 0.1 clamp to full scale";
        EXPECT_EQ(out[2], 0);
    }
}

TEST(Mixer, PastTheVoiceCountTheOldestGivesWay) {
    auto mixer = std::make_unique<Mixer>();
    // Voice k plays at k / 1024, so the sum tells which voices still sound.
    std::vector<Sound> voices;
    // The sums below rest on maxFreshVoices being 32: 528 is the total of 1 to 32, and 528 / 1024
    // stays below full scale. Another voice count needs new numbers.
    for (int k = 1; k <= maxFreshVoices; ++k)
        voices.push_back(constantSound(1000, k / 1024.0f));
    for (const Sound& sound : voices)
        mixerPlay(*mixer, &sound, noChannel);
    // The tolerance of 1 allows for rounding in the floating-point sum.
    EXPECT_NEAR(render(*mixer, 1)[0], level(528 / 1024.0f), 1); // 1 + 2 + ... + 32
    // Newcomers at 1/8 keep every sum below full scale, where nothing is clamped.
    Sound newcomer = constantSound(1000, 0.125f);
    mixerPlay(*mixer, &newcomer, noChannel);
    EXPECT_NEAR(render(*mixer, 1)[0], level((528 - 1) / 1024.0f + 0.125f), 1)
        << "the first started gives way";
    mixerPlay(*mixer, &newcomer, noChannel);
    // Voices 1 and 2 are gone and both newcomers sound: 525 / 1024 + 0.25 is about 0.76.
    EXPECT_NEAR(render(*mixer, 1)[0], level((528 - 1 - 2) / 1024.0f + 0.25f), 1)
        << "then the second, not the newcomer";
}

TEST(Mixer, ClampsTheSumAndMixesExactlyTheFramesAskedFor) {
    auto mixer = std::make_unique<Mixer>();
    Sound loud = constantSound(1000, 0.75f);
    mixerPlay(*mixer, &loud, noChannel);
    mixerPlay(*mixer, &loud, noChannel);
    // 700 frames fill 1400 samples; the extra two are a guard that must keep its 777.
    std::vector<std::int16_t> out(2 * 700 + 2, 777);
    mixerRender(*mixer, out.data(), 700);
    // Two plays at 0.75 sum to 1.5, which has to stop at the largest sample and not wrap to a
    // negative one.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1399], 32767);
    EXPECT_EQ(out[1400], 777) << "nothing written past the asked length";
}

TEST(Mixer, AOneChannelSoundSoundsOnBothSidesAsItsStereoCopyDoes) {
    // A ramp of 600 frames, over several of the mixer's blocks and ending
    // inside one, played twice overlapping, so its samples sum with its own.
    Sound mono;
    mono.channels = 1;
    Sound stereo;
    for (int frame = 0; frame < 600; ++frame) {
        // The ramp runs from -0.4 to about 0.59, so both signs are mixed. Its period of 97 does
        // not divide the 150-frame offset, so the two plays add different samples.
        float sample = static_cast<float>(frame % 97) / 97.0f - 0.4f;
        mono.samples.push_back(sample);
        stereo.samples.insert(stereo.samples.end(), {sample, sample});
    }
    std::vector<std::int16_t> heard[2];
    const Sound* sounds[2] = {&mono, &stereo};
    for (int kind = 0; kind < 2; ++kind) {
        // A new mixer for each kind, so both start from the same state and their outputs can be
        // compared whole.
        auto mixer = std::make_unique<Mixer>();
        mixerPlay(*mixer, sounds[kind], noChannel);
        heard[kind] = render(*mixer, 150);
        mixerPlay(*mixer, sounds[kind], noChannel);
        std::vector<std::int16_t> rest = render(*mixer, 700);
        heard[kind].insert(heard[kind].end(), rest.begin(), rest.end());
    }
    EXPECT_EQ(heard[0], heard[1]);
    // At frame 300 both plays sound, at ramp steps 9 and 53, and their sum is about -0.16, not a
    // chance zero.
    EXPECT_NE(heard[0][2 * 300], 0) << "the sound is heard";
    EXPECT_EQ(heard[0][2 * 300], heard[0][2 * 300 + 1]) << "on both sides alike";
    // The second play starts at frame 150 and ends at 750, so frame 800 is past both.
    EXPECT_EQ(heard[0][2 * 800], 0) << "and ends after its 600 frames";
}
