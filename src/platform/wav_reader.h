// WAV bytes to samples: RIFF "WAVE", "fmt " first, PCM 8 or 16 bit, mono or stereo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PcmSamples {
    int rate = 0;            // frames per second
    int channels = 0;        // 1 or 2
    std::vector<float> data; // interleaved, -1..1
};

bool readWav(const std::vector<std::uint8_t>& bytes, PcmSamples& out, std::string& reason);

// Linear resampling to the mixer's rate, mono spread to both sides at full volume.
std::vector<float> toStereoAtRate(const PcmSamples& samples, int targetRate);
