// A device that brings some sounds itself, after the start (the browser's):
// its sound stands in only where no file is at the path, so a WAV put in
// resources/ still wins, and a path it does not know fails as a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/sound_loading.h"
#include "wav_writer.h"
#include "write_bytes.h"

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
            EXPECT_EQ(sound->stereoFrames.size(), 480u * 2); // 10 ms at the mixer's 48 kHz
        } else {
            EXPECT_EQ(sound, nullptr);
            EXPECT_FALSE(loadFailureReason().empty());
        }
    }
}

} // namespace
