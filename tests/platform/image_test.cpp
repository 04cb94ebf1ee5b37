/*
 * Checks the pixels that image loading produces and the overlap test that uses them. Most cases
 * build a PNG from packed colours, load it, and compare single pixels of the resulting frames. The
 * mask colour is shared state that is read at load time, so a test whose result depends on it sets
 * it before loading. The overlap cases build their images in memory and need no file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image_pixels.h"
#include "png_writer.h"
#include "write_bytes.h"

namespace {

// Packed colours here hold red in the top byte, then green, blue and alpha, so this is opaque
// (255, 0, 255).
constexpr std::uint32_t magenta = 0xFF00FFFF;

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("brickfall-image-" + name)).string();
}

std::uint32_t pixelAt(const Image& image, int frame, int x, int y) {
    // Rows lie one after another with four bytes to a pixel: in an image 3 wide, pixel (1, 1)
    // starts at byte (1 * 3 + 1) * 4 = 16.
    const std::uint8_t* p =
        &image.frames[frame].rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

Image* loadFromPixels(const std::string& name, int w, int h,
                      const std::vector<std::uint32_t>& pixels, bool withAlpha) {
    std::string path = tempPath(name);
    writeBytes(path, encodeSimplePng(w, h, pixels, withAlpha));
    Image* image = loadImage(path, defaultImageFlags);
    // The image holds its own pixels by now, so the file can go. The result may still be null,
    // which callers check where it matters.
    std::filesystem::remove(path);
    return image;
}

Image solidImage(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    // Every byte is 255, alpha included, so each pixel counts as solid until a test lowers its
    // alpha.
    image.frames.push_back(
        ImageFrame{std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255)});
    return image;
}

} // namespace

TEST(ImageMask, ExactMaskColourVanishesWithItsNeighboursAverage) {
    setMaskColour(255, 0, 255);
    // 3 x 2: the magenta centre of the top row has neighbours 10,20,40 in red
    // (one of them magenta itself, which does not count); (254,0,255) stays.
    Image* image = loadFromPixels(
        "mask", 3, 2, {0x0A0000FF, magenta, 0x140000FF, 0xFE00FFFF, magenta, 0x280000FF}, false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelAt(*image, 0, 0, 0), 0x0A0000FFu);
    EXPECT_EQ(pixelAt(*image, 0, 0, 1), 0xFE00FFFFu) << "(254, 0, 255) is not the mask colour";
    // top centre: neighbours (10,0,0) (20,0,0) (254,0,255) (40,0,0) -> (81, 0, 63)
    EXPECT_EQ(pixelAt(*image, 0, 1, 0), 0x51003F00u);
    // bottom centre: neighbours (10,0,0) (20,0,0) (254,0,255) (40,0,0) the same set
    EXPECT_EQ(pixelAt(*image, 0, 1, 1), 0x51003F00u);
}

TEST(ImageMask, AllMaskPixelsGoBlackAndAlphaFilesKeepTheirAlpha) {
    setMaskColour(255, 0, 255);
    Image* allMask = loadFromPixels("allmask", 2, 1, {magenta, magenta}, false);
    ASSERT_NE(allMask, nullptr);
    // Neither pixel has a neighbour that counts, so there is nothing to average and the colour
    // falls back to black, with alpha 0.
    EXPECT_EQ(pixelAt(*allMask, 0, 0, 0), 0x00000000u);

    Image* withAlpha = loadFromPixels("alpha", 2, 1, {magenta, 0x10203040}, true);
    ASSERT_NE(withAlpha, nullptr);
    EXPECT_EQ(pixelAt(*withAlpha, 0, 0, 0), magenta) << "an alpha file is never masked";
    EXPECT_EQ(pixelAt(*withAlpha, 0, 1, 0), 0x10203040u);
}

TEST(ImageMask, TheMaskColourAtLoadTimeCounts) {
    setMaskColour(0, 255, 0);
    Image* before = loadFromPixels("green", 1, 1, {magenta}, false);
    setMaskColour(255, 0, 255);
    Image* after = loadFromPixels("magenta", 1, 1, {magenta}, false);
    // The first image keeps its alpha although magenta has since become the mask colour: a change
    // does not reach back to images already loaded.
    EXPECT_EQ(pixelAt(*before, 0, 0, 0) & 0xFF, 255u);
    EXPECT_EQ(pixelAt(*after, 0, 0, 0) & 0xFF, 0u);
}

TEST(ImageStrip, CellsAreCutLeftToRightThenDown) {
    struct Case {
        int width, height;
        bool expectImage;
        int frame5X, frame5Y; // where frame 5's top-left pixel came from
    };
    // Eight 32 x 16 cells are asked for. 224 x 16 holds only seven. 128 x 32 has four to a row, so
    // frame 5 is column 1 of row 1, at (32, 16). In 260 x 20 the spare 4 columns and 4 rows are
    // ignored, so frame 5 stays at (160, 0).
    const Case cases[] = {{224, 16, false, 0, 0},
                          {256, 16, true, 160, 0},
                          {128, 32, true, 32, 16},
                          {260, 20, true, 160, 0}};
    setMaskColour(255, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each pixel records its own position, x in red and y in green, so a frame's corner tells
        // where it was cut. Blue stays 0, which keeps every pixel clear of the magenta mask.
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.push_back((std::uint32_t(x) << 24) | (std::uint32_t(y) << 16) | 0x00FF);
        std::string path = tempPath("strip");
        writeBytes(path, encodeSimplePng(c.width, c.height, pixels, false));
        Image* strip = loadImageStrip(path, 32, 16, 0, 8, defaultImageFlags);
        ASSERT_EQ(strip != nullptr, c.expectImage);
        if (!strip) {
            EXPECT_EQ(loadFailureReason(), "too few cells for the strip");
            continue;
        }
        EXPECT_EQ(strip->frames.size(), 8u);
        EXPECT_EQ(strip->width, 32);
        EXPECT_EQ(strip->height, 16);
        std::uint32_t corner = pixelAt(*strip, 5, 0, 0);
        EXPECT_EQ(int(corner >> 24), c.frame5X);
        EXPECT_EQ(int((corner >> 16) & 0xFF), c.frame5Y);
    }
}

TEST(ImageStrip, MissingOrUndecodableFilesGiveNoneWithAReason) {
    EXPECT_EQ(loadImage(tempPath("does-not-exist"), defaultImageFlags), nullptr);
    EXPECT_NE(loadFailureReason().find("No such file"), std::string::npos);
    std::string path = tempPath("garbage");
    writeBytes(path, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(loadImageStrip(path, 32, 16, 0, 8, defaultImageFlags), nullptr);
    EXPECT_EQ(loadFailureReason(), "not a PNG file");
}

TEST(ImageOverlap, SolidPixelsMustShareAWindowPixel) {
    Image a = solidImage(8, 8), b = solidImage(8, 8);
    EXPECT_EQ(imagesOverlap(&a, 0, 0, 0, &b, 8, 0, 0), 0) << "touching rectangles";
    EXPECT_EQ(imagesOverlap(&a, 0, 0, 0, &b, 0, 8, 0), 0);
    // An 8 x 8 image at the origin covers 0 to 7, so the two share the single pixel (7, 7). One
    // step further, at 8, they only touch.
    EXPECT_EQ(imagesOverlap(&a, 0, 0, 0, &b, 7, 7, 0), 1);
    EXPECT_EQ(imagesOverlap(&a, -3, -3, 0, &b, 4, 4, 0), 1);

    // b's only solid pixel is its top-left; a's bottom-right is transparent.
    Image holey = solidImage(8, 8);
    // Alpha 127 is the highest value that still counts as transparent; the dot's 128 below is the
    // lowest that is solid.
    holey.frames[0].rgba[(7 * 8 + 7) * 4 + 3] = 127;
    Image dot = solidImage(8, 8);
    for (std::size_t i = 3; i < dot.frames[0].rgba.size(); i += 4)
        dot.frames[0].rgba[i] = i == 3 ? 128 : 0;
    EXPECT_EQ(imagesOverlap(&holey, 0, 0, 0, &dot, 7, 7, 0), 0)
        << "overlap only where one is transparent";
    EXPECT_EQ(imagesOverlap(&holey, 0, 0, 0, &dot, 6, 7, 0), 1) << "alpha 128 is solid";
}
