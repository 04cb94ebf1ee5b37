/*
 * Builds small WAV files in memory and checks that readWav accepts or refuses them, that wavSample
 * scales both sample sizes, and that convertWav resamples to stereo and limits the length. A test
 * fills in a WavSpec, makeWav turns it into bytes behind a header from wavHeader, and those bytes
 * go to the reader. A default WavSpec gives a valid file, so a test that changes one field sees
 * the effect of that field alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "lib/wav_reader.h"
#include "wav_writer.h"

namespace {

// Low byte first, as RIFF stores its sizes: 3 becomes 03 00 00 00.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters and leaves out the terminator, so a shorter tag must be padded
// with spaces, as "fmt " is.
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

struct WavSpec {
    const char* riff = "RIFF";
    const char* wave = "WAVE";
    const char* firstChunk = "fmt ";
    int format = 1, channels = 1, rate = 8000, bits = 16;
    std::vector<std::uint8_t> extraChunk; // stands between "fmt " and "data"
    bool withData = true;
    // Two little-endian 16-bit samples: 0x4000 is 16384 and 0xC000 is -16384, half of full scale
    // up and down.
    std::vector<std::uint8_t> data = {0x00, 0x40, 0x00, 0xC0};
};

// A well-formed file from the shared writer, then spoilt where WavSpec says.
std::vector<std::uint8_t> makeWav(const WavSpec& s) {
    std::vector<std::uint8_t> b = wavHeader(WavFormat{s.format, s.channels, s.rate, s.bits},
                                            static_cast<std::uint32_t>(s.data.size()));
    // Overwrites the tags in place at offsets 0, 8 and 12, four bytes each, so the size fields
    // between them stay as the writer set them.
    std::memcpy(&b[0], s.riff, 4);
    std::memcpy(&b[8], s.wave, 4);
    std::memcpy(&b[12], s.firstChunk, 4);
    constexpr std::size_t dataChunk = 36; // after the 16-byte "fmt " chunk
    // Cutting at 36 removes the "data" tag and its size field along with them; otherwise the
    // resize changes nothing.
    b.resize(s.withData ? b.size() : dataChunk);
    // Inserting at 36 pushes the data chunk's header back, and the samples appended afterwards
    // still land directly behind that header.
    b.insert(b.begin() + dataChunk, s.extraChunk.begin(), s.extraChunk.end());
    if (s.withData)
        b.insert(b.end(), s.data.begin(), s.data.end());
    return b;
}

std::vector<std::uint8_t> listChunk(std::uint32_t size) {
    std::vector<std::uint8_t> chunk;
    putTag(chunk, "LIST");
    put32(chunk, size);
    // RIFF chunks start on even offsets, so an odd body gets a pad byte that the size field does
    // not count: size 3 gives 8 + 3 + 1 = 12 bytes.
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
    // An odd size makes the reader step over the pad byte too; going by the declared 3 alone, it
    // would look for "data" one byte early.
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
        WavSamples samples;
        std::string reason;
        EXPECT_EQ(readWav(makeWav(c.spec), samples, reason), c.accepted) << reason;
    }
    WavSamples truncated;
    std::string reason;
    // Four bytes end before the "WAVE" tag, so the reader has to check the length before it looks
    // at later fields.
    EXPECT_FALSE(readWav({'R', 'I', 'F', 'F'}, truncated, reason));
}

// 16-bit samples are signed and divided by 32768. 8-bit ones are unsigned with silence at 128, so
// 0 gives (0 - 128) / 128 = -1 and 192 gives 64 / 128 = 0.5.
TEST(WavReader, SamplesAreScaledToPlusMinusOne) {
    WavSamples samples;
    std::string reason;
    std::vector<std::uint8_t> sixteenBit = makeWav(WavSpec{});
    ASSERT_TRUE(readWav(sixteenBit, samples, reason));
    EXPECT_EQ(samples.rate, 8000);
    ASSERT_EQ(samples.frames, 2u);
    EXPECT_FLOAT_EQ(wavSample(samples, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(wavSample(samples, 1, 1), -0.5f) << "mono gives both sides";

    WavSpec eightBit;
    eightBit.bits = 8;
    eightBit.data = {128, 0, 192};
    std::vector<std::uint8_t> bytes = makeWav(eightBit);
    ASSERT_TRUE(readWav(bytes, samples, reason));
    ASSERT_EQ(samples.frames, 3u);
    EXPECT_EQ(wavSample(samples, 0, 0), 0.0f);
    EXPECT_EQ(wavSample(samples, 1, 0), -1.0f);
    EXPECT_EQ(wavSample(samples, 2, 0), 0.5f);
}

// Going from 100 to 200 Hz, output frame n lies at source position n / 2, and values between two
// source frames are interpolated. The output interleaves left and right, so indexes 2 and 3 are
// frame 1 at position 0.5, and index 4 is frame 2, exactly on the source's 0.5.
TEST(WavReader, ResamplingSpreadsMonoToBothSidesAtTheTargetRate) {
    WavSpec mono;
    mono.rate = 100;
    mono.data = {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0}; // 0, 0.5, 0, -0.5
    std::vector<float> stereo;
    std::string reason;
    ASSERT_TRUE(convertWav(makeWav(mono), 200, stereo, reason)) << reason;
    ASSERT_EQ(stereo.size(), 16u);     // twice the frames, two sides
    EXPECT_FLOAT_EQ(stereo[2], 0.25f); // halfway between 0 and 0.5
    EXPECT_FLOAT_EQ(stereo[3], 0.25f);
    EXPECT_FLOAT_EQ(stereo[4], 0.5f);

    WavSpec twoSides;
    twoSides.rate = 100;
    twoSides.channels = 2;
    twoSides.data = {0x00, 0x20, 0x00, 0xE0}; // 0.25, -0.25
    // The rates match, so the samples come through unchanged. The vector still holds the first
    // conversion, and the comparison below also shows that its old contents are replaced.
    ASSERT_TRUE(convertWav(makeWav(twoSides), 100, stereo, reason)) << reason;
    EXPECT_EQ(stereo, (std::vector<float>{0.25f, -0.25f}));
}

// The limit is on playing time at the file's own rate: 4096 bytes at 1 Hz are 2048 samples, or
// 2048 seconds, while exactly 60 seconds still passes.
TEST(WavReader, ASoundOverSixtySecondsIsRefusedBeforeItIsConvertedAndEveryUsualRatePlays) {
    struct Case {
        const char* name;
        int rate;
        std::size_t dataBytes; // 16-bit mono
        std::size_t declaredBytes;
        bool accepted;
    };
    const Case cases[] = {
        {"1 Hz, 4 kB: hours once converted", 1, 4096, 4096, false},
        {"8 kHz, 61 s", 8000, 8000 * 2 * 61, 8000 * 2 * 61, false},
        {"8 kHz, one second", 8000, 16000, 16000, true},
        {"11,025 Hz", 11025, 22050, 22050, true},
        {"192 kHz, one second", 192000, 384000, 384000, true},
        {"192 kHz, 60 s exactly", 192000, 192000 * 2 * 60, 192000 * 2 * 60, true},
        {"data size beyond the file: what is there plays", 8000, 1000, 0x7fffffff, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavSpec spec;
        spec.rate = c.rate;
        spec.data.assign(c.dataBytes, 0x11);
        std::vector<std::uint8_t> bytes = makeWav(spec);
        // With no extra chunk the data chunk starts at 36, so its size is at 40 to 43. Only the
        // last case writes a value that differs from the real length.
        for (int i = 0; i < 4; ++i) // the data chunk's size field
            bytes[40 + i] = static_cast<std::uint8_t>(c.declaredBytes >> (8 * i));
        std::vector<float> stereo;
        std::string reason;
        EXPECT_EQ(convertWav(bytes, 48000, stereo, reason), c.accepted) << reason;
        // Multiplying before dividing keeps the frame count exact: 11025 * 48000 / 11025 = 48000.
        // The 60-second case reaches about 553 billion on the way, which needs a 64-bit size_t.
        if (c.accepted)
            EXPECT_EQ(stereo.size() / 2, c.dataBytes / 2 * 48000 / c.rate);
        else
            EXPECT_EQ(reason, "sound too long: more than 60 seconds at its sample rate");
    }
}
