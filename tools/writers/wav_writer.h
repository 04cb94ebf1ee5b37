// WAV files for the sound tool, the tests and the benchmarks: the plain
// 44-byte layout ("RIFF", "WAVE", a 16-byte "fmt " chunk, then "data"),
// little-endian whatever the machine.
#pragma once

#include <cstdint>
#include <vector>

struct WavFormat {
    int format = 1; // 1 is integer PCM
    int channels = 1;
    int rate = 44100; // sample frames per second
    int bitsPerSample = 16;
};

// The header alone, declaring dataBytes of samples to follow; a test may
// declare more or less than it then writes.
std::vector<std::uint8_t> wavHeader(const WavFormat& format, std::uint32_t dataBytes);

// A whole 16-bit PCM file; samples interleaved when channels is 2.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int rate,
                                    int channels = 1);
