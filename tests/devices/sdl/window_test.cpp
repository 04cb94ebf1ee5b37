// A real window under Xvfb: what drawImage puts in the back buffer, read
// back pixel by pixel with glReadPixels before the present.
#include <gtest/gtest.h>

#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <filesystem>

#include "desktop_frame_now.h"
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
    drawDesktopFrameNow(); // the device draws at the present; the test reads before it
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
    drawDesktopFrameNow();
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
    drawDesktopFrameNow();
    expectNear(readPixel(300, 300), {0, 0, 0}, 0, "magenta over black");
    expectNear(readPixel(301, 300), {0xC0, 0, 0}, 0, "the solid pixel");
    expectNear(readPixel(400, 400), {0, 0xC0, 0}, 0, "magenta over the green backdrop");
    presentFrame(-1);
}

TEST_F(RealWindow, ClearScreenMakesTheBackBufferBlack) {
    Image* white = imageOf("white", 1, 1, {0xFFFFFFFF}, false);
    drawImage(white, 5, 5, 0);
    drawDesktopFrameNow();
    clearScreen();
    drawDesktopFrameNow();
    expectNear(readPixel(5, 5), {0, 0, 0}, 0, "cleared");
}

namespace {

// What the window shows, as the X server has it.
std::vector<std::uint8_t> windowPixels() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(deviceWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = info.info.x11.display;
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, 768, 768, AllPlanes, ZPixmap);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 768; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(pixel >> 16),
                                         static_cast<std::uint8_t>(pixel >> 8),
                                         static_cast<std::uint8_t>(pixel)});
        }
    XDestroyImage(image);
    return pixels;
}

long pixelsDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size())
        return -1;
    long differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 3)
        differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return differing;
}

} // namespace

// The device draws only the parts of a frame that changed and shows only
// those; frame after frame the window must show what drawing each frame
// whole shows: bricks going, a ball at fractions of a pixel crossing them,
// the dimming and a sign over it, a frame the same as the last.
TEST_F(RealWindow, FramesDrawnByTheirChangedPartsShowWhatFramesDrawnWholeShow) {
    std::vector<std::uint32_t> brickPixels, ballPixels;
    for (int i = 0; i < 32 * 16; ++i)
        brickPixels.push_back(0x10000000u * static_cast<std::uint32_t>(i % 16) + 0x00804000u +
                              (i % 32 == 30 ? 0x7Fu : 0xFFu));
    for (int i = 0; i < 8 * 8; ++i) // the first two columns at alpha 64: a soft edge
        ballPixels.push_back(0xF0E00000u + static_cast<std::uint32_t>(i * 4) * 0x100u +
                             (i % 8 < 2 ? 0x40u : 0xFFu));
    Image* brick = imageOf("brick", 32, 16, brickPixels, true);
    Image* ball = imageOf("ball", 8, 8, ballPixels, true);
    Image* sign = imageOf("sign", 2, 1, {0xFFFFFFFF, 0x00FF00FF}, false);
    ASSERT_TRUE(brick && ball && sign);
    struct Frame {
        int bricks;         // the first `bricks` of a row of twenty
        float ballX, ballY; // over the bricks, at fractions
        bool dimmed;
    };
    const Frame frames[] = {{20, 100.5f, 50.25f, false},  {20, 103.75f, 52.5f, false},
                            {19, 110.25f, 40.75f, false}, {18, 600.5f, 41.5f, false},
                            {18, 600.5f, 41.5f, true},    {18, 600.5f, 41.5f, true},
                            {18, 300.125f, 300.5f, false}};
    auto draw = [&](const Frame& frame) {
        clearScreen();
        for (int i = 0; i < frame.bricks; ++i)
            drawImage(brick, static_cast<float>(32 + i * 32), 40, 0);
        drawImage(ball, frame.ballX, frame.ballY, 0);
        if (frame.dimmed) {
            dimScreen();
            drawImage(sign, 383, 383, 0);
        }
    };
    std::vector<std::vector<std::uint8_t>> byParts, whole;
    for (const Frame& frame : frames) {
        draw(frame);
        presentFrame(-1);
        byParts.push_back(windowPixels());
    }
    for (const Frame& frame : frames) {
        draw(frame);
        drawDesktopFrameNow(); // and the present after it shows it all
        presentFrame(-1);
        whole.push_back(windowPixels());
    }
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        ASSERT_FALSE(whole[i].empty()) << "the window's pixels could not be read";
        EXPECT_EQ(pixelsDiffering(byParts[i], whole[i]), 0) << "frame " << i;
    }
    EXPECT_GT(pixelsDiffering(whole[0], whole[1]), 0) << "the frames differ from each other";
}
