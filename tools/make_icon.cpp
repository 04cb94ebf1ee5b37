// Draws the game's icon: a dark tile with three rows of bricks, one knocked
// out, the ball on its way up and the paddle below. Drawn afresh at every
// size (shapes in units of the tile, 4 x 4 samples a pixel) rather than
// scaled from one picture, so the small sizes stay sharp.
//   make_icon ICON_FOLDER
// writes ICON_FOLDER/hicolor/NxN/apps/brickfall.png for the desktop's theme;
// the program carries the 64 px one as its window's icon.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "picture.h"
#include "png_writer.h"
#include "write_bytes.h"

namespace {

struct Colour {
    double r, g, b, a; // 0 to 1
};

// 192 and 512 are also the browser page's, for a phone's home screen and its splash.
const int themeSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
constexpr int samplesPerSide = 4;

bool insideRoundedBox(double x, double y, double left, double top, double width, double height,
                      double radius) {
    double cx = std::clamp(x, left + radius, left + width - radius);
    double cy = std::clamp(y, top + radius, top + height - radius);
    return x >= left && x <= left + width && y >= top && y <= top + height &&
           (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The colour at (u, v), both 0 to 1 across the tile; transparent outside it.
Colour iconAt(double u, double v) {
    if (!insideRoundedBox(u, v, 0.02, 0.02, 0.96, 0.96, 0.18))
        return {0, 0, 0, 0};
    Colour colour{0.10, 0.13 + 0.10 * (1 - v), 0.28 + 0.12 * (1 - v), 1}; // night-blue tile

    // Three rows of four bricks; the third brick of the lowest row is gone.
    const Colour rowColours[] = {
        {0.90, 0.25, 0.20, 1}, {0.95, 0.58, 0.16, 1}, {0.98, 0.82, 0.25, 1}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            if (row == 2 && column == 2)
                continue;
            double left = 0.12 + column * 0.195, top = 0.14 + row * 0.115;
            if (insideRoundedBox(u, v, left, top, 0.175, 0.095, 0.02)) {
                double shade = v < top + 0.025 ? 1.15 : 1.0; // a lit top edge
                const Colour& c = rowColours[row];
                colour = {std::min(1.0, c.r * shade), std::min(1.0, c.g * shade),
                          std::min(1.0, c.b * shade), 1};
            }
        }

    // The ball, with a highlight towards the light at the top left.
    double bx = u - 0.60, by = v - 0.60;
    if (bx * bx + by * by <= 0.075 * 0.075) {
        double light = 1 - std::hypot(bx + 0.03, by + 0.03) / 0.12;
        double t = std::clamp(light, 0.0, 1.0);
        colour = {0.55 + 0.45 * t, 0.65 + 0.35 * t, 0.85 + 0.15 * t, 1};
    }

    // The paddle: silver with red ends.
    if (insideRoundedBox(u, v, 0.22, 0.80, 0.56, 0.085, 0.04)) {
        bool end = u < 0.30 || u > 0.70;
        colour = end ? Colour{0.88, 0.26, 0.22, 1} : Colour{0.80, 0.84, 0.90, 1};
    }
    return colour;
}

Picture icon(int size) {
    Picture picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samplesPerSide; ++sy)
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    Colour c = iconAt((x + (sx + 0.5) / samplesPerSide) / size,
                                      (y + (sy + 0.5) / samplesPerSide) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            if (a == 0)
                continue;
            auto channel = [](double v) {
                return std::uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
            };
            double samples = samplesPerSide * samplesPerSide;
            picture.set(x, y,
                        channel(r / a) << 24 | channel(g / a) << 16 | channel(b / a) << 8 |
                            channel(a / samples));
        }
    return picture;
}

void writeIcon(const std::filesystem::path& path, int size) {
    std::filesystem::create_directories(path.parent_path());
    Picture picture = icon(size);
    writeBytes(path.string(), encodeSimplePng(size, size, picture.pixels, true));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon ICON_FOLDER\n");
        return 2;
    }
    try {
        std::filesystem::path themes = std::filesystem::path(argv[1]) / "hicolor";
        for (int size : themeSizes) {
            std::string folder = std::to_string(size) + "x" + std::to_string(size);
            writeIcon(themes / folder / "apps" / "brickfall.png", size);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
