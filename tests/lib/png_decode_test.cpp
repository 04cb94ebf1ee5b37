/*
 * Builds small PNG files in memory, decodes them and compares the pixels with worked RGBA values
 * or, for interlaced files, with the plain file of the same samples. A spec describes the file,
 * encodePng turns it into bytes, and decodePng turns those into four bytes a pixel whatever the
 * source format. No picture is read from disk, so a failure can be traced from the numbers in the
 * case alone.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "lib/png_decode.h"
#include "png_writer.h"

namespace {

// Makes a picture one row high. The row holds packed samples only, without the filter byte that a
// PNG file puts before each row: two 8-bit RGB pixels are 6 bytes, two 4-bit indices are 1.
PngSpec png(int width, int colourType, int bitDepth, std::vector<std::uint8_t> rows,
            std::vector<std::uint8_t> palette = {}, std::vector<std::uint8_t> transparency = {}) {
    PngSpec spec;
    spec.width = width;
    spec.height = 1;
    spec.colourType = colourType;
    spec.bitDepth = bitDepth;
    spec.packedRows = std::move(rows);
    spec.paletteRgb = std::move(palette);
    spec.transparency = std::move(transparency);
    return spec;
}

struct DecodeCase {
    const char* name;
    PngSpec spec;
    std::vector<std::uint8_t> expectRgba; // first pixel, or all pixels
    bool expectAlpha;
};

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns a picture. The decoder's reason is added to the failure message.
DecodedPicture decodeOrFail(const std::vector<std::uint8_t>& bytes) {
    DecodedPicture picture;
    std::string reason;
    EXPECT_TRUE(decodePng(bytes, picture, reason)) << reason;
    return picture;
}

} // namespace

TEST(PngDecode, EveryColourTypeAndDepthBecomesEightBitRgba) {
    // Samples under 8 bits are packed from the high bit down and stretched to the full range: 0x80
    // at depth 1 is a 1 and then a 0, so 255 and 0, and 0xF at depth 4 is 15 x 17 = 255. In the
    // 4-bit palette case 0x01 is index 0, then index 1. A 16-bit sample comes down to 8 bits,
    // 0x4000 to 64. A grey tRNS key is two bytes, so {0, 5} clears the pixel of value 5 and leaves
    // 6 opaque.
    const std::vector<DecodeCase> cases = {
        {"rgb 8",
         png(2, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 255, 0, 255}),
         {10, 20, 30, 255, 255, 0, 255, 255},
         false},
        {"rgba 8", png(1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 77}), {1, 2, 3, 77}, true},
        {"grey 8", png(1, PNG_COLOR_TYPE_GRAY, 8, {200}), {200, 200, 200, 255}, false},
        {"grey 1",
         png(2, PNG_COLOR_TYPE_GRAY, 1, {0x80}),
         {255, 255, 255, 255, 0, 0, 0, 255},
         false},
        {"grey 4", png(1, PNG_COLOR_TYPE_GRAY, 4, {0xF0}), {255, 255, 255, 255}, false},
        {"grey 16", png(1, PNG_COLOR_TYPE_GRAY, 16, {0x80, 0x00}), {128, 128, 128, 255}, false},
        {"grey alpha 8", png(1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {50, 100}), {50, 50, 50, 100}, true},
        {"rgb 16",
         png(1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0, 0, 0x40, 0}),
         {255, 0, 64, 255},
         false},
        {"rgba 16",
         png(1, PNG_COLOR_TYPE_RGBA, 16, {0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0}),
         {0, 255, 0, 128},
         true},
        {"palette 4",
         png(2, PNG_COLOR_TYPE_PALETTE, 4, {0x01}, {9, 8, 7, 40, 50, 60}),
         {9, 8, 7, 255, 40, 50, 60, 255},
         false},
        {"palette with tRNS",
         png(2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {9, 8, 7, 40, 50, 60}, {0, 200}),
         {9, 8, 7, 0, 40, 50, 60, 200},
         true},
        {"grey key tRNS",
         png(2, PNG_COLOR_TYPE_GRAY, 8, {5, 6}, {}, {0, 5}),
         {5, 5, 5, 0, 6, 6, 6, 255},
         true},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedPicture picture = decodeOrFail(encodePng(c.spec));
        EXPECT_EQ(picture.width, c.spec.width);
        EXPECT_EQ(picture.height, 1);
        EXPECT_EQ(picture.hasAlpha, c.expectAlpha);
        std::vector<std::uint8_t> start(
            picture.rgba.begin(), picture.rgba.begin() + static_cast<long>(c.expectRgba.size()));
        EXPECT_EQ(start, c.expectRgba);
    }
}

TEST(PngDecode, RefusesWhatIsNotAWholePng) {
    std::vector<std::uint8_t> good =
        encodeSimplePng(4, 4, std::vector<std::uint32_t>(16, 0x112233FF), false);
    // Half the file still begins with a whole PNG signature, so the refusal has to come from the
    // data that is cut off. The other two inputs already fail at the signature.
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    for (const auto& bytes : {cut, notPng, std::vector<std::uint8_t>{}}) {
        DecodedPicture picture;
        std::string reason;
        EXPECT_FALSE(decodePng(bytes, picture, reason));
        EXPECT_FALSE(reason.empty());
    }
}

// Adam7 rebuilds the same picture, 16-bit samples included: libpng's
// simplified reader, since its 2025 security fixes, puts the wrong rows there.
TEST(PngDecode, AnInterlacedFileGivesTheSamePictureAsAPlainOne) {
    struct Case {
        const char* name;
        int colourType, bitDepth, samplesPerPixel;
        std::vector<std::uint8_t> transparency;
    };
    const Case cases[] = {
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, 1, {}},
        {"palette 4 with tRNS", PNG_COLOR_TYPE_PALETTE, 4, 1, {0, 90, 255, 7}},
        {"grey alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, {}},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, 3, {}},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16, 1, {}},
        {"grey alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, 2, {}},
        {"rgb 16 with key", PNG_COLOR_TYPE_RGB, 16, 3, {0, 7, 0, 7, 0, 7}},
        {"rgba 16", PNG_COLOR_TYPE_RGBA, 16, 4, {}},
    };
    constexpr int side = 9; // every one of Adam7's seven passes holds pixels
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngSpec spec;
        spec.width = side;
        spec.height = side;
        spec.colourType = c.colourType;
        spec.bitDepth = c.bitDepth;
        spec.transparency = c.transparency;
        // Sixteen RGB entries, one for each value of a 4-bit index, so no sample made below can
        // point past the palette.
        for (int i = 0; i < 16 * 3; ++i)
            spec.paletteRgb.push_back(static_cast<std::uint8_t>(i * 37));
        // Bits rounded up to whole bytes, since each PNG row starts on a byte: nine 1-bit pixels
        // take (9 + 7) / 8 = 2 bytes, nine 4-bit ones (36 + 7) / 8 = 5.
        std::size_t rowBytes = (side * c.samplesPerPixel * c.bitDepth + 7) / 8;
        // Varied bytes, so that a misplaced row or pixel shows up as a difference. Byte 8 is 808 +
        // 7 = 815, which is stored as 47.
        for (std::size_t i = 0; i < rowBytes * side; ++i)
            spec.packedRows.push_back(static_cast<std::uint8_t>(i * 101 + (i >> 3) * 7));
        DecodedPicture plain = decodeOrFail(encodePng(spec));
        // Nothing but the interlacing changes between the two files, so the plain decode serves as
        // the expected picture.
        spec.interlaced = true;
        DecodedPicture interlaced = decodeOrFail(encodePng(spec));
        EXPECT_EQ(interlaced.rgba, plain.rgba);
        EXPECT_EQ(interlaced.hasAlpha, plain.hasAlpha);
    }
}

// Pictures come out as stored, so a mask colour matches the colour its author
// wrote: a gAMA chunk is not applied, nor is 16-bit data taken to be linear
// (both of which libpng's simplified reader does).
TEST(PngDecode, TheStoredColoursComeOutWhateverTheGammaChunkSays) {
    struct Case {
        const char* name;
        PngSpec spec;
        std::vector<std::uint8_t> expectRgba;
    };
    // Takes the spec by value, so it can change and return its own copy. The gAMA chunk stores
    // gamma times 100000: 100000 is 1.0 and 55556 is 1/1.8.
    auto withGamma = [](PngSpec spec, int gamma) {
        spec.gamma = gamma;
        return spec;
    };
    // In the 16-bit case both bytes of a sample are equal, so it reduces exactly: 0x4040 is 64 x
    // 257 and gives 64. Taken as linear and converted to sRGB, it would come out near 137.
    const Case cases[] = {
        {"rgb 8, gamma 1.0",
         withGamma(png(2, PNG_COLOR_TYPE_RGB, 8, {128, 64, 32, 255, 0, 255}), 100000),
         {128, 64, 32, 255, 255, 0, 255, 255}},
        {"palette, gamma 1/1.8",
         withGamma(png(1, PNG_COLOR_TYPE_PALETTE, 8, {0}, {100, 150, 200}), 55556),
         {100, 150, 200, 255}},
        {"grey alpha 8, gamma 1.0",
         withGamma(png(1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {60, 128}), 100000),
         {60, 60, 60, 128}},
        {"rgba 16, no gamma chunk",
         png(1, PNG_COLOR_TYPE_RGBA, 16, {0x40, 0x40, 0x80, 0x80, 0xC0, 0xC0, 0x80, 0x80}),
         {64, 128, 192, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeOrFail(encodePng(c.spec)).rgba, c.expectRgba);
    }
}
