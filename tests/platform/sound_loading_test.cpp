// Loaded sounds: a file whose two sides are the same throughout is kept as
// one channel, and reads back sample for sample as its stereo conversion.
// A device that brings some sounds itself, after the start (the browser's):
// its sound stands in only where no file is at the path, so a WAV put in
// resources/ still wins, and a path it does not know fails as a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "lib/load_budgets.h"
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

// Nine tiny files at 1 Hz, each under the 60 s a sound may last, would take
// the game past its memory budget once converted to the mixer's rate.
TEST(SoundLoading, AllTheSoundsTogetherStayWithinTheirBudget) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("brickfall-sound-budget-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setMixRate(48000);
    std::vector<std::int16_t> forty; // 40 s at 1 Hz, the two sides apart: 14.6 MiB as kept
    for (int frame = 0; frame < 40; ++frame) {
        forty.push_back(static_cast<std::int16_t>(frame * 500));
        forty.push_back(static_cast<std::int16_t>(-frame * 500));
    }
    std::string path = (folder / "slow.wav").string();
    writeBytes(path, encodeWav(forty, 1, 2));
    long kept = 0;
    int refused = 0;
    for (int file = 0; file < 9; ++file) {
        if (const Sound* sound = loadSound(path, 0)) {
            kept += static_cast<long>(sound->samples.size() * sizeof(float));
            continue;
        }
        ++refused;
        EXPECT_EQ(loadFailureReason(), "sounds too long: with this one, the sounds would take "
                                       "more than the 32 MiB they may take in all");
    }
    EXPECT_GE(refused, 7);
    EXPECT_LE(kept, maxSoundBytesInAll);
    // What is left of the budget still takes a short sound.
    std::vector<std::int16_t> blip(600, 1000);
    writeBytes(path, encodeWav(blip, 44100, 2));
    EXPECT_NE(loadSound(path, 0), nullptr) << loadFailureReason();
    std::filesystem::remove_all(folder);
}

namespace fs = std::filesystem;

namespace {

Sound broughtLater;
std::string askedFor;

Sound* deviceSoundFor(const std::string& path) {
    askedFor = path;
    return path.ends_with("/known.wav") ? &broughtLater : nullptr;
}

class SoundsBroughtLater : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() / ("brickfall-later-" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        loadSoundsLaterWith(deviceSoundFor);
        askedFor.clear();
    }
    void TearDown() override {
        loadSoundsLaterWith(nullptr);
        fs::remove_all(folder);
    }
};

TEST_F(SoundsBroughtLater, TheDevicesSoundStandsInOnlyWhereNoFileIs) {
    struct Case {
        const char* name;
        bool fileThere;
        bool devicesSound; // else the file's, or none
    };
    const Case cases[] = {
        {"known.wav", false, true},  // nothing at the path: the device brings it
        {"known.wav", true, false},  // a WAV put there wins, read as on the desktop
        {"other.wav", false, false}, // neither: refused as a missing file
        {"other.wav", true, false},  // not the device's: the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fileThere ? " with a file" : " without one"));
        std::string path = (folder / c.name).string();
        fs::remove(path);
        if (c.fileThere)
            writeBytes(path, encodeWav(std::vector<std::int16_t>(441, 1000), 44100));
        Sound* sound = loadSound(path, 0);
        if (c.devicesSound) {
            EXPECT_EQ(sound, &broughtLater);
            EXPECT_EQ(askedFor, path);
        } else if (c.fileThere) {
            ASSERT_NE(sound, nullptr);
            EXPECT_NE(sound, &broughtLater);
            EXPECT_EQ(sound->samples.size() / static_cast<std::size_t>(sound->channels),
                      480u); // 10 ms at the mixer's 48 kHz
        } else {
            EXPECT_EQ(sound, nullptr);
            EXPECT_FALSE(loadFailureReason().empty());
        }
    }
}

} // namespace
