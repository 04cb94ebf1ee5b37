// WAV bytes to sound: RIFF "WAVE", "fmt " first, PCM 8 or 16 bit, mono or
// stereo, converted to the mixer's rate as interleaved stereo floats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/load_budgets.h"

// Where the samples of a WAV file stand inside its bytes; nothing is copied.
struct WavSamples {
    int rate = 0;                        // frames per second
    int channels = 0;                    // 1 or 2
    int bits = 0;                        // 8 or 16
    const std::uint8_t* first = nullptr; // the first sample, inside the file's bytes
    std::size_t frames = 0;              // whole frames present
};

// Reads the header and finds the data; false with a reason for anything but PCM.
bool readWav(const std::vector<std::uint8_t>& bytes, WavSamples& out, std::string& reason);

// Sample `frame` of `side` (0 left, 1 right; mono gives both), -1..1.
float wavSample(const WavSamples& samples, std::size_t frame, int side);

// Linear resampling to targetRate, mono spread to both sides at full volume.
std::vector<float> toStereoAtRate(const WavSamples& samples, int targetRate);

// The whole load: reads the bytes as a WAV and converts them, refusing before
// it allocates a sound longer than maxSoundSeconds, or one whose stereo
// conversion would take more than `byteBudget` bytes (what is left of
// maxSoundBytesInAll once the sounds already loaded are counted).
bool convertWav(const std::vector<std::uint8_t>& bytes, int targetRate, std::vector<float>& stereo,
                std::string& reason, long byteBudget = maxSoundBytesInAll);
