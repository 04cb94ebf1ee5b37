/*
 * Builds WAV files in memory, byte by byte. The header is assembled from four-character tags and
 * little-endian numbers, and encodeWav then appends the samples through the same number helper.
 */
#include "wav_writer.h"

namespace {

// Emits the low byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void putLittle(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& bytes, const char* tag) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> wavHeader(const WavFormat& format, std::uint32_t dataBytes) {
    // One frame holds a sample for every channel: 16-bit stereo gives 4 bytes, hence 176400 bytes
    // per second at 44100.
    std::uint32_t frameBytes =
        static_cast<std::uint32_t>(format.channels * format.bitsPerSample / 8);
    std::vector<std::uint8_t> bytes;
    putTag(bytes, "RIFF");
    // The 36 is 4 for "WAVE", 24 for the whole "fmt " chunk and 8 for the "data" tag and size.
    putLittle(bytes, 36 + dataBytes, 4); // what follows this field: the header's rest and the data
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    // Size of the "fmt " body, the six fields that follow.
    putLittle(bytes, 16, 4);
    putLittle(bytes, static_cast<std::uint32_t>(format.format), 2);
    putLittle(bytes, static_cast<std::uint32_t>(format.channels), 2);
    putLittle(bytes, static_cast<std::uint32_t>(format.rate), 4);
    putLittle(bytes, static_cast<std::uint32_t>(format.rate) * frameBytes, 4); // bytes per second
    putLittle(bytes, frameBytes, 2);
    putLittle(bytes, static_cast<std::uint32_t>(format.bitsPerSample), 2);
    putTag(bytes, "data");
    putLittle(bytes, dataBytes, 4);
    return bytes;
}

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int rate,
                                    int channels) {
    WavFormat format;
    format.channels = channels;
    format.rate = rate;
    // Samples of all channels are already counted in size(), so two bytes each is the full data
    // length.
    std::vector<std::uint8_t> bytes =
        wavHeader(format, static_cast<std::uint32_t>(samples.size() * 2));
    bytes.reserve(bytes.size() + samples.size() * 2);
    for (std::int16_t sample : samples)
        putLittle(bytes, static_cast<std::uint16_t>(sample), 2);
    return bytes;
}
