// The audio device for real, through SDL's disk driver: what it writes is
// what a speaker would have been sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "devices/sdl/sdl_device.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/sound_loading.h"
#include "wav_writer.h"
#include "write_bytes.h"

TEST(DeviceAudio, TheDiskDeviceReceivesTheMixedSamplesOfAPlayedSound) {
    // A folder of this run's own: two suites run side by side (two builds'
    // tests, or a second checkout's) must not write into one device file.
    std::string pattern = (std::filesystem::temp_directory_path() / "brickfall-audio-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path folder = pattern;
    std::string output = (folder / "device.raw").string();
    setenv("SDL_VIDEODRIVER", "dummy", 1); // no window here: only the sound device
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    useDevice(desktopDevice());
    startPlatform();
    ASSERT_GE(audioDeviceBufferFrames(), 1);
    EXPECT_LE(audioDeviceBufferFrames(), 512) << "about 10 ms, so a sound starts with its event";

    int frames = mixRate() / 10; // a tenth of a second at the device's own rate
    std::string wav = (folder / "quarter.wav").string();
    writeBytes(wav, encodeWav(std::vector<std::int16_t>(frames, 8192), mixRate()));
    Sound* sound = loadSound(wav, 0);
    ASSERT_NE(sound, nullptr);
    playSound(sound, noChannel);
    // The device writes the file as it plays: wait until the sound and a
    // stretch of silence after it are there, however slowly the machine runs.
    auto samplesSoFar = [&] {
        std::ifstream in(output, std::ios::binary);
        std::vector<std::int16_t> samples;
        std::int16_t sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), 2))
            samples.push_back(sample);
        return samples;
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::int16_t> samples = samplesSoFar();
    auto heardAndDone = [&] {
        auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s; });
        return samples.end() - first > 4 * frames;
    };
    while (!heardAndDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the poll's interval
        samples = samplesSoFar();
    }
    closeAudioDevice();

    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0)
        ++first;
    ASSERT_LT(first, samples.size()) << "the device received only silence";
    std::size_t run = 0;
    while (first + run < samples.size() && samples[first + run] == 8192)
        ++run;
    EXPECT_EQ(run, static_cast<std::size_t>(frames) * 2)
        << "every frame, both sides, at full volume";
    EXPECT_EQ(samples[first + run], 0) << "then silence: the sound does not loop";
    std::filesystem::remove_all(folder);
}

// The device's tests start it more than once in a process: each start has
// its sound, although SDL's dummy driver has one output and refuses a second
// open. A process of its own (CMakeLists.txt): SDL keeps the driver its sound
// started with, and the disk driver above takes any number of opens.
TEST(DeviceAudioRestart, AStartAfterAnEarlierOneOpensTheSoundDeviceAgain) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    useDevice(desktopDevice());
    for (int start = 1; start <= 2; ++start) {
        startPlatform();
        EXPECT_GE(audioDeviceBufferFrames(), 1) << "no sound device at start " << start;
    }
    closeAudioDevice();
}
