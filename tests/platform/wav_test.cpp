/*
 * Builds small WAV files in memory and checks what readWav and toStereoAtRate make of them. A
 * WavSpec holds the fields of a file, and makeWav turns it into bytes with the put helpers. The
 * tests vary those fields to see which files are accepted, how samples are scaled, and how they
 * are brought to two sides at another rate.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "wav_reader.h"

namespace {

// The lowest byte goes first, as RIFF files store numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// The defaults make a file that readWav accepts, so a case sets just what it is about.
struct WavSpec {
    const char* riff = "RIFF";
    const char* wave = "WAVE";
    const char* firstChunk = "fmt ";
    int format = 1, channels = 1, rate = 8000, bits = 16;
    std::vector<std::uint8_t> extraChunk; // stands between "fmt " and "data"
    bool withData = true;
    std::vector<std::uint8_t> data = {0x00, 0x40, 0x00, 0xC0};
};

std::vector<std::uint8_t> makeWav(const WavSpec& s) {
    std::vector<std::uint8_t> b;
    putTag(b, s.riff);
    // The size after RIFF stays 0, so the accepted cases also show that readWav does not depend on
    // it.
    put32(b, 0);
    putTag(b, s.wave);
    putTag(b, s.firstChunk);
    put32(b, 16);
    put16(b, static_cast<std::uint16_t>(s.format));
    put16(b, static_cast<std::uint16_t>(s.channels));
    put32(b, static_cast<std::uint32_t>(s.rate));
    put32(b, static_cast<std::uint32_t>(s.rate * s.channels * s.bits / 8));
    put16(b, static_cast<std::uint16_t>(s.channels * s.bits / 8));
    put16(b, static_cast<std::uint16_t>(s.bits));
    b.insert(b.end(), s.extraChunk.begin(), s.extraChunk.end());
    if (s.withData) {
        putTag(b, "data");
        put32(b, static_cast<std::uint32_t>(s.data.size()));
        b.insert(b.end(), s.data.begin(), s.data.end());
    }
    return b;
}

std::vector<std::uint8_t> listChunk(std::uint32_t size) {
    std::vector<std::uint8_t> chunk;
    putTag(chunk, "LIST");
    put32(chunk, size);
    // RIFF pads a chunk of odd size with a byte that its size does not count: size 3 takes four
    // bytes here. A reader that skipped just three would miss the "data" tag after it.
    chunk.resize(chunk.size() + size + (size & 1), 'z');
    return chunk;
}

} // namespace

TEST(WavReader, AcceptsPcmAndRefusesEverythingElse) {
    struct Case {
        const char* name;
        WavSpec spec;
        bool accepted;
    };
    WavSpec eightBitStereo;
    eightBitStereo.bits = 8;
    eightBitStereo.channels = 2;
    eightBitStereo.data = {128, 255, 0, 128};
    WavSpec oddChunkFirst;
    oddChunkFirst.extraChunk = listChunk(3);
    WavSpec notRiff;
    notRiff.riff = "RIFX";
    WavSpec notWave;
    notWave.wave = "AVI ";
    WavSpec fmtNotFirst;
    fmtNotFirst.firstChunk = "LIST";
    WavSpec floatFormat;
    floatFormat.format = 3;
    WavSpec twentyFourBit;
    twentyFourBit.bits = 24;
    WavSpec threeChannels;
    threeChannels.channels = 3;
    WavSpec noData;
    noData.withData = false;
    const Case cases[] = {
        {"16-bit mono", WavSpec{}, true},
        {"8-bit stereo", eightBitStereo, true},
        {"chunks before data", oddChunkFirst, true},
        {"not RIFF", notRiff, false},
        {"not WAVE", notWave, false},
        {"fmt not first", fmtNotFirst, false},
        {"float samples", floatFormat, false},
        {"24 bits", twentyFourBit, false},
        {"three channels", threeChannels, false},
        {"no data chunk", noData, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmSamples samples;
        std::string reason;
        EXPECT_EQ(readWav(makeWav(c.spec), samples, reason), c.accepted) << reason;
    }
    // Four bytes end before the first size field, so the reader must check the length before it
    // reads on.
    PcmSamples truncated;
    std::string reason;
    EXPECT_FALSE(readWav({'R', 'I', 'F', 'F'}, truncated, reason));
}

TEST(WavReader, SamplesAreScaledToPlusMinusOne) {
    PcmSamples samples;
    std::string reason;
    ASSERT_TRUE(readWav(makeWav(WavSpec{}), samples, reason));
    EXPECT_EQ(samples.rate, 8000);
    ASSERT_EQ(samples.data.size(), 2u);
    // The bytes 00 40 are 0x4000, or 16384 of 32768; 00 C0 is -16384 as a signed number.
    EXPECT_FLOAT_EQ(samples.data[0], 0.5f);
    EXPECT_FLOAT_EQ(samples.data[1], -0.5f);

    WavSpec eightBit;
    eightBit.bits = 8;
    // Eight-bit samples are unsigned with silence at 128, so 192 gives (192 - 128) / 128 = 0.5.
    // Reading into the same PcmSamples must replace the two samples already there.
    eightBit.data = {128, 0, 192};
    ASSERT_TRUE(readWav(makeWav(eightBit), samples, reason));
    EXPECT_EQ(samples.data, (std::vector<float>{0.0f, -1.0f, 0.5f}));
}

TEST(WavReader, ResamplingSpreadsMonoToBothSidesAtTheTargetRate) {
    PcmSamples mono{100, 1, {0.0f, 1.0f, 0.0f, -1.0f}};
    std::vector<float> stereo = toStereoAtRate(mono, 200);
    ASSERT_EQ(stereo.size(), 16u);    // twice the frames, two sides
    // Output frame 1 lies at source frame 1 * 100 / 200 = 0.5, and its two sides are at indices 2
    // and 3.
    EXPECT_FLOAT_EQ(stereo[2], 0.5f); // halfway between 0 and 1
    EXPECT_FLOAT_EQ(stereo[3], 0.5f);
    EXPECT_FLOAT_EQ(stereo[4], 1.0f);
    PcmSamples twoSides{100, 2, {0.25f, -0.25f}};
    EXPECT_EQ(toStereoAtRate(twoSides, 100), (std::vector<float>{0.25f, -0.25f}));
}
