// The kept layer in a real window: a frame that starts from the layer, with
// capsules at fractions of a pixel half under the blocks, holds exactly the
// pixels of the frame drawn the plain way (the capsules, then every block).
#include <gtest/gtest.h>

#include <SDL_opengl.h>
#include <cstdint>
#include <vector>

#include "devices/sdl/sdl_device.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "powerups/capsules.h"
#include "presentation/draw_frame.h"
#include "state/game_state.h"

namespace {

// A picture with edges of every kind: opaque colours that change from pixel
// to pixel, a transparent corner and a column at alpha 127, just under the
// threshold, so the filtered edges of a capsule at a fraction show.
Image patterned(int width, int height, int seed) {
    Image image;
    image.width = width;
    image.height = height;
    ImageFrame frame;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool corner = x < 4 && y < 4;
            auto alpha = static_cast<std::uint8_t>(corner ? 0 : x == width - 2 ? 127 : 255);
            frame.rgba.insert(frame.rgba.end(), {static_cast<std::uint8_t>(x * 8 + seed),
                                                 static_cast<std::uint8_t>(y * 16 + seed * 3),
                                                 static_cast<std::uint8_t>(seed * 40), alpha});
        }
    image.frames.push_back(frame);
    return image;
}

std::vector<std::uint8_t> framePixels() {
    std::vector<std::uint8_t> rgba(768 * 768 * 4);
    glReadPixels(0, 0, 768, 768, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The frame as drawn before there was a layer: black, the capsules, then
// every block over them.
std::vector<std::uint8_t> plainFrame() {
    clearScreen();
    drawCapsules(powerUps.count());
    for (int column = 0; column < gridColumns; ++column)
        for (int row = 0; row < gridRows; ++row)
            if (grid[column + row * gridColumns] > 0)
                drawImage(blockImage, static_cast<float>(column * cellWidth),
                          static_cast<float>(row * cellHeight), 0);
    return framePixels();
}

std::vector<std::uint8_t> frameFromTheLayer() {
    clearScreen();
    drawFrame(powerUps.count());
    return framePixels();
}

long pixelsDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    long differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return differing;
}

} // namespace

TEST(KeptLayer, AFrameFromTheLayerHoldsThePixelsOfEveryBlockDrawnOverTheCapsules) {
    useDevice(desktopDevice());
    if (!deviceWindow()) { // the window of the other tests in this program, else a new one
        startPlatform();
        openWindow(768, 768, 0, 60, 0);
    }
    Image block = patterned(cellWidth, cellHeight, 1);
    Image capsule = patterned(cellWidth, cellHeight, 5);
    blockImage = &block;
    prepareDrawing();
    // A checkerboard of blocks over the top ten rows, capsules across its
    // edges at fractions of a pixel, and one in the open below it.
    for (int cell = 0; cell < gridCells; ++cell)
        grid[cell] = cell / gridColumns < 10 && (cell % gridColumns + cell / gridColumns) % 2 == 0;
    powerUps.clear();
    for (auto [x, y] : {std::pair{40.5f, 20.25f}, {100.75f, 33.5f}, {16.0f, 8.0f}, {300, 400}})
        powerUps.append(PowerUp{x, y, powerSlow, 0, 0, &capsule});
    deathTimer = 1; // no paddle, ball or bolt: the field and the capsules alone
    escapeTimer = 0;
    lives = 0;
    skipOpen = 0;

    std::vector<std::uint8_t> plain = plainFrame();
    EXPECT_EQ(pixelsDiffering(frameFromTheLayer(), plain), 0) << "the frame that draws the layer";
    EXPECT_EQ(pixelsDiffering(frameFromTheLayer(), plain), 0) << "a frame that copies it";
    grid[2] = 0; // a block under a capsule breaks
    powerUps.item(0).y += 1.5f;
    plain = plainFrame();
    EXPECT_EQ(pixelsDiffering(frameFromTheLayer(), plain), 0) << "after a block broke";
    presentFrame(-1);
}
