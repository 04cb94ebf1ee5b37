// The audio device for real, through SDL's disk driver: what it writes is
// what a speaker would have been sent.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform.h"
#include "sdl_device.h"
#include "sound_loading.h"

namespace {

// Builds a whole WAV file in memory: a 44-byte header, then the same 16-bit mono sample repeated
// for every frame.
std::vector<std::uint8_t> wavOfConstant(int frames, int rate, std::int16_t value) {
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian, so the lowest byte goes first: 8192 (0x2000) in two bytes
    // becomes 00 20.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 2 for each
    // frame.
    put(36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    // Format 1 is plain PCM; the next field is the channel count, one.
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: one channel of 2 bytes.
    put(static_cast<std::uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(static_cast<std::uint32_t>(frames * 2), 4);
    for (int i = 0; i < frames; ++i)
        put(static_cast<std::uint16_t>(value), 2);
    return b;
}

} // namespace

TEST(DeviceAudio, TheDiskDeviceReceivesTheMixedSamplesOfAPlayedSound) {
    auto folder = std::filesystem::temp_directory_path() / "brickfall-audio-test";
    std::filesystem::create_directories(folder);
    std::string output = (folder / "device.raw").string();
    // SDL reads these when it starts, so they must be set before startPlatform.
    setenv("SDL_VIDEODRIVER", "dummy", 1); // no window here: only the sound device
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    startPlatform();
    ASSERT_GE(audioDeviceBufferFrames(), 1);
    EXPECT_LE(audioDeviceBufferFrames(), 512) << "about 10 ms, so a sound starts with its event";

    int frames = mixRate() / 10; // a tenth of a second at the device's own rate
    std::string wav = (folder / "quarter.wav").string();
    // Made at the mixer's own rate, so no resampling should alter the samples; 8192 is a quarter
    // of full scale.
    auto bytes = wavOfConstant(frames, mixRate(), 8192);
    std::ofstream(wav, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    Sound* sound = loadSound(wav, 0);
    ASSERT_NE(sound, nullptr);
    playSound(sound, noChannel);
    // The sound lasts 100 ms; the rest of the wait gives the device time to write the silence the
    // last check reads.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Closed before the file is read, so the device is no longer writing to it.
    closeAudioDevice();

    std::ifstream in(output, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), 2))
        samples.push_back(sample);
    // The device runs before the sound is played, so the recording may open with zeros; counting
    // starts at the first sample that is not zero.
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0)
        ++first;
    ASSERT_LT(first, samples.size()) << "the device received only silence";
    std::size_t run = 0;
    while (first + run < samples.size() && samples[first + run] == 8192)
        ++run;
    // The mono sound reaches both sides, so each frame gives two samples: at a rate of 44100, 4410
    // frames make 8820.
    EXPECT_EQ(run, static_cast<std::size_t>(frames) * 2)
        << "every frame, both sides, at full volume";
    EXPECT_EQ(samples[first + run], 0) << "then silence: the sound does not loop";
}
