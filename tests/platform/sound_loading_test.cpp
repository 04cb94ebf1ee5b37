// Loaded sounds: a file whose two sides are the same throughout is kept as
// one channel, and reads back sample for sample as its stereo conversion.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "lib/wav_reader.h"
#include "platform/platform.h"
#include "platform/sound_loading.h"
#include "wav_writer.h"
#include "write_bytes.h"

namespace {

struct Case {
    const char* name;
    int fileChannels;
    bool sidesDiffer; // in a stereo file, one sample of the right side only
    int keptChannels;
};

} // namespace

TEST(SoundLoading, TheSameSamplesOnBothSidesAreKeptOnceAndSidesThatDifferTwice) {
    const Case cases[] = {
        {"mono", 1, false, 1},
        {"stereo, both sides alike", 2, false, 1},
        {"stereo, one sample differs", 2, true, 2},
    };
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("brickfall-sound-loading-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setMixRate(48000);
    for (const Case& c : cases) {
        std::vector<std::int16_t> samples;
        for (int frame = 0; frame < 300; ++frame)
            for (int side = 0; side < c.fileChannels; ++side)
                samples.push_back(static_cast<std::int16_t>((frame * 211) % 20000 - 10000));
        if (c.sidesDiffer)
            samples[2 * 150 + 1] += 1;
        std::vector<std::uint8_t> bytes = encodeWav(samples, 44100, c.fileChannels);
        std::string path = (folder / "sound.wav").string();
        writeBytes(path, bytes);
        const Sound* sound = loadSound(path, 0);
        ASSERT_NE(sound, nullptr) << c.name;
        EXPECT_EQ(sound->channels, c.keptChannels) << c.name;
        std::vector<float> stereo;
        std::string reason;
        ASSERT_TRUE(convertWav(bytes, 48000, stereo, reason)) << reason;
        ASSERT_EQ(sound->samples.size(), stereo.size() / 2 * c.keptChannels) << c.name;
        int mismatches = 0;
        for (std::size_t i = 0; i < stereo.size(); ++i)
            mismatches += soundSample(*sound, i / 2, static_cast<int>(i % 2)) != stereo[i];
        EXPECT_EQ(mismatches, 0) << c.name;
    }
    std::filesystem::remove_all(folder);
}
