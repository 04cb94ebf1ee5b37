/*
 * Checks that a picture decoded in advance reaches the load that asks for it, and that it does not
 * stand in for contents the file no longer has. Both tests write small PNGs into the temporary
 * folder, start decoding by path, and then ask for the result with that path and a set of file
 * bytes. Path and bytes must both match, so the order of writing, decoding and changing a file is
 * what the tests turn on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/decoded_ahead.h"
#include "platform/file_bytes.h"
#include "platform/image_pixels.h"
#include "png_writer.h"
#include "write_bytes.h"

namespace {

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("brickfall-ahead-" + name)).string();
}

std::vector<std::uint8_t> bytesAt(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    EXPECT_TRUE(readFileUnrecorded(path, bytes, reason)) << reason;
    return bytes;
}

} // namespace

TEST(DecodedAhead, TheLoadTakesThePictureOnceAndOnlyForItsPath) {
    std::string path = tempPath("taken.png"), other = tempPath("other.png");
    writeBytes(path, encodeSimplePng(2, 1, {0x102030FF, 0x405060FF}, false));
    writeBytes(other, encodeSimplePng(1, 1, {0x708090FF}, false));
    startDecodingAhead({{path, false}});
    std::vector<std::uint8_t> bytes = bytesAt(path);
    DecodedPicture ahead, now;
    std::string reason;
    ASSERT_TRUE(takeDecodedAhead(path, bytes, ahead));
    ASSERT_TRUE(decodePng(bytes, now, reason)) << reason;
    EXPECT_EQ(ahead.width, now.width);
    EXPECT_EQ(ahead.hasAlpha, now.hasAlpha);
    EXPECT_EQ(ahead.rgba, now.rgba);
    DecodedPicture again;
    EXPECT_FALSE(takeDecodedAhead(path, bytes, again)) << "a second load decodes its own";
    EXPECT_FALSE(takeDecodedAhead(other, bytesAt(other), again)) << "never decoded ahead";
    std::filesystem::remove(path);
    std::filesystem::remove(other);
}

TEST(DecodedAhead, AFileChangedAfterItsDecodingIsLoadedAsItIsNowAndMaskedAtLoad) {
    std::string path = tempPath("changed.png");
    constexpr std::uint32_t magenta = 0xFF00FFFF;
    writeBytes(path, encodeSimplePng(2, 1, {0x0A0000FF, 0x0A0000FF}, false));
    startDecodingAhead({{path, false}});
    DecodedPicture none;
    // Empty bytes cannot match the file, so nothing is handed over. The call still has to come
    // before the next write: because it waits, the decoding is done with the old contents before
    // they are replaced.
    EXPECT_FALSE(takeDecodedAhead(path, {}, none)) << "other bytes: waits for it, takes nothing";
    writeBytes(path, encodeSimplePng(2, 1, {0x140000FF, magenta}, false));
    setMaskColour(255, 0, 255); // after the decoding: the colour at the load counts
    Image* image = loadImage(path, defaultImageFlags);
    ASSERT_NE(image, nullptr);
    // Four bytes make a pixel, so index 0 is the first pixel's red (0x14 now, 0x0A when decoded
    // ahead) and index 7 is the second pixel's alpha.
    const std::vector<std::uint8_t>& rgba = image->frames[0].rgba;
    EXPECT_EQ(rgba[0], 0x14) << "the file as it is at the load";
    EXPECT_EQ(rgba[7], 0) << "the mask colour see-through";
    std::filesystem::remove(path);
}
