// A real window under Xvfb: what drawImage puts in the back buffer, read
// back pixel by pixel with glReadPixels before the present.
#include <gtest/gtest.h>

#include <SDL_opengl.h>
#include <filesystem>

#include "devices/sdl/sdl_device.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "png_writer.h"
#include "write_bytes.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb readPixel(int x, int y) {
    std::uint8_t p[4] = {};
    glReadPixels(x, 767 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgb{p[0], p[1], p[2]};
}

void expectNear(Rgb actual, Rgb expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

Image* imageOf(const std::string& name, int w, int h, const std::vector<std::uint32_t>& pixels,
               bool withAlpha) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("brickfall-window-" + name)).string();
    writeBytes(path, encodeSimplePng(w, h, pixels, withAlpha));
    return loadImage(path, defaultImageFlags);
}

class RealWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        useDevice(desktopDevice());
        startPlatform();
        openWindow(768, 768, 0, 60, 0);
        setMaskColour(255, 0, 255);
    }
};

} // namespace

TEST_F(RealWindow, OpensAt32By32With768By768ClientPixels) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(deviceWindow(), &x, &y);
    SDL_GetWindowSize(deviceWindow(), &w, &h);
    EXPECT_EQ(x, 32);
    EXPECT_EQ(y, 32);
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 768);
    EXPECT_FALSE(SDL_GetWindowFlags(deviceWindow()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(RealWindow, AnIntegerPositionDrawsTheImageExactly) {
    Image* image =
        imageOf("exact", 3, 2,
                {0x102030FF, 0x405060FF, 0xF0E0D0FF, 0x01020380, 0x7F7F7F7F, 0xFFFFFF00}, true);
    ASSERT_NE(image, nullptr);
    clearScreen();
    drawImage(image, 100, 50, 0);
    expectNear(readPixel(100, 50), {0x10, 0x20, 0x30}, 0, "top-left");
    expectNear(readPixel(101, 50), {0x40, 0x50, 0x60}, 0, "top middle");
    expectNear(readPixel(102, 50), {0xF0, 0xE0, 0xD0}, 0, "top-right");
    expectNear(readPixel(100, 51), {1, 2, 3}, 0, "alpha 128 is drawn fully opaque");
    expectNear(readPixel(101, 51), {0, 0, 0}, 0, "alpha 127 leaves the black behind");
    expectNear(readPixel(103, 50), {0, 0, 0}, 0, "nothing beyond the image");
    presentFrame(-1);
}

TEST_F(RealWindow, AFractionalPositionIsFilteredAndThresholdedAt128) {
    // Four pixels in a row: red, blue, green at alpha 40, green at alpha 0.
    Image* image =
        imageOf("fraction", 4, 1, {0xFF0000FF, 0x0000FFFF, 0x00FF0028, 0x00FF0000}, true);
    ASSERT_NE(image, nullptr);
    clearScreen();
    drawImage(image, 10.5f, 20, 0);
    // Window pixel 11 samples halfway between red and blue, 12 between blue
    // and the alpha-40 green (alpha 147: drawn), 13 between the two greens
    // (alpha 20: discarded).
    expectNear(readPixel(11, 20), {128, 0, 128}, 2, "red-blue blend");
    expectNear(readPixel(12, 20), {0, 128, 128}, 2, "blue-green blend");
    expectNear(readPixel(13, 20), {0, 0, 0}, 0, "under the threshold: the black stays");
    presentFrame(-1);
}

TEST_F(RealWindow, AMaskedImagesMagentaShowsWhatIsBehind) {
    Image* backdrop = imageOf("backdrop", 2, 1, {0x00C000FF, 0x00C000FF}, false);
    Image* masked = imageOf("masked", 2, 1, {0xFF00FFFF, 0xC00000FF}, false);
    ASSERT_NE(masked, nullptr);
    clearScreen();
    drawImage(masked, 300, 300, 0);
    drawImage(backdrop, 400, 400, 0);
    drawImage(masked, 400, 400, 0);
    expectNear(readPixel(300, 300), {0, 0, 0}, 0, "magenta over black");
    expectNear(readPixel(301, 300), {0xC0, 0, 0}, 0, "the solid pixel");
    expectNear(readPixel(400, 400), {0, 0xC0, 0}, 0, "magenta over the green backdrop");
    presentFrame(-1);
}

TEST_F(RealWindow, ClearScreenMakesTheBackBufferBlack) {
    Image* white = imageOf("white", 1, 1, {0xFFFFFFFF}, false);
    drawImage(white, 5, 5, 0);
    clearScreen();
    expectNear(readPixel(5, 5), {0, 0, 0}, 0, "cleared");
}
