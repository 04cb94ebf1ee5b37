// Draws the game's thirteen images into the folder given as the argument.
// The paddle, the laser bolt and the life icon carry an alpha channel; the
// ball, block, capsule strips and exit marker are RGB with magenta (255, 0, 255)
// as the see-through colour, so both ways of loading are used.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "picture.h"
#include "png_writer.h"
#include "write_bytes.h"

namespace {

constexpr std::uint32_t magenta = 0xFF00FFFF;
constexpr std::uint32_t clear = 0x00000000;

struct Rgb {
    double r, g, b;
};

std::uint32_t pack(Rgb c, int alpha = 255) {
    auto channel = [](double v) { return std::uint32_t(std::clamp(v, 0.0, 255.0) + 0.5); };
    return (channel(c.r) << 24) | (channel(c.g) << 16) | (channel(c.b) << 8) | std::uint32_t(alpha);
}

Rgb scale(Rgb c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Inside a rounded rectangle (a pill when the radius is half the height).
bool insideRounded(double x, double y, double w, double h, double radius) {
    double cx = std::clamp(x, radius, w - radius);
    double cy = std::clamp(y, radius, h - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// A 5 x 7 font for the capsule letters.
const char* glyph(char letter) {
    switch (letter) {
    case 'E':
        return "11111"
               "10000"
               "10000"
               "11110"
               "10000"
               "10000"
               "11111";
    case 'C':
        return "01111"
               "10000"
               "10000"
               "10000"
               "10000"
               "10000"
               "01111";
    case 'D':
        return "11110"
               "10001"
               "10001"
               "10001"
               "10001"
               "10001"
               "11110";
    case 'S':
        return "01111"
               "10000"
               "10000"
               "01110"
               "00001"
               "00001"
               "11110";
    case 'L':
        return "10000"
               "10000"
               "10000"
               "10000"
               "10000"
               "10000"
               "11111";
    case 'P':
        return "11110"
               "10001"
               "10001"
               "11110"
               "10000"
               "10000"
               "10000";
    case 'X':
        return "10001"
               "10001"
               "01010"
               "00100"
               "01010"
               "10001"
               "10001";
    default:
        return "00000"
               "00000"
               "00000"
               "00000"
               "00000"
               "00000"
               "00000";
    }
}

Picture paddle() {
    Picture p(64, 16, clear);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            if (!insideRounded(x + 0.5, y + 0.5, 64, 16, 7.5))
                continue;
            double shade = 1.15 - std::abs(y - 5.0) / 12.0; // light from above
            Rgb body = (x < 9 || x > 54) ? Rgb{220, 60, 50} : Rgb{190, 200, 215};
            if (x == 9 || x == 54)
                body = {60, 60, 70};
            p.set(x, y, pack(scale(body, shade)));
        }
    return p;
}

Picture ball() {
    Picture p(8, 8, magenta);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            double dx = x + 0.5 - 4, dy = y + 0.5 - 4;
            if (dx * dx + dy * dy > 16.5)
                continue;
            double light = 1.0 - std::hypot(dx + 1.5, dy + 1.5) / 7.0;
            p.set(x, y, pack(mix({120, 150, 190}, {255, 255, 255}, std::clamp(light, 0.0, 1.0))));
        }
    return p;
}

Picture block() {
    Picture p(32, 16);
    Rgb base{235, 150, 40};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            Rgb c = scale(base, 1.0 - y / 40.0);
            if (x == 0 || y == 0)
                c = {255, 215, 130}; // lit top and left bevel
            else if (x == 31 || y == 15)
                c = {120, 60, 10}; // shaded bottom and right bevel
            else if (x == 1 || y == 1)
                c = mix(c, {255, 215, 130}, 0.5);
            p.set(x, y, pack(c));
        }
    return p;
}

// A pill of the kind's colour with its letter; across the eight frames a
// shine band sweeps over it, as if the capsule were spinning as it falls.
Picture capsuleStrip(char letter, Rgb colour, bool withAlpha) {
    Picture p(256, 16, withAlpha ? clear : magenta);
    const char* bits = glyph(letter);
    for (int frame = 0; frame < 8; ++frame) {
        double shineAt = 2 + frame * 4.0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                if (!insideRounded(x + 0.5, y + 0.5, 32, 14, 7) || y >= 14)
                    continue;
                double shade = 1.1 - std::abs(y - 5.0) / 14.0;
                Rgb c = scale(colour, shade);
                double shine = std::max(0.0, 1.0 - std::abs(x - shineAt) / 2.5);
                c = mix(c, {255, 255, 255}, 0.6 * shine);
                int gx = x - 14, gy = y - 3;
                if (gx >= 0 && gx < 5 && gy >= 0 && gy < 7 && bits[gy * 5 + gx] == '1')
                    c = {255, 255, 255};
                else if (gx >= 0 && gx < 6 && gy >= 0 && gy < 8 && gx > 0 && gy > 0 &&
                         bits[(gy - 1) * 5 + gx - 1] == '1')
                    c = scale(colour, 0.35); // letter shadow
                p.set(frame * 32 + x, y, pack(c));
            }
        // a thin dark rim under the pill so it reads against blocks
        for (int x = 4; x < 28; ++x)
            p.set(frame * 32 + x, 14, pack(scale(colour, 0.3)));
    }
    return p;
}

Picture laserBolt() {
    Picture p(8, 16, clear);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            double d = std::abs(x + 0.5 - 4);
            if (d < 1.0)
                p.set(x, y, pack({255, 250, 220}));
            else if (d < 2.0)
                p.set(x, y, pack({255, 60, 40}));
            else if (d < 3.0 && y > 1 && y < 14)
                p.set(x, y, pack({160, 20, 20}, 160));
        }
    return p;
}

// The open exit: a green arrow pointing out through the right edge.
Picture exitMarker() {
    Picture p(48, 32, magenta);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            bool shaft = x >= 4 && x < 28 && y >= 11 && y < 21;
            bool head = x >= 26 && x < 46 && std::abs(y + 0.5 - 16) < (46 - x) * 0.8;
            if (shaft || head)
                p.set(x, y, pack(mix({40, 200, 80}, {180, 255, 190}, 1 - y / 32.0)));
        }
    return p;
}

Picture lifeIcon() {
    Picture p(28, 8, clear);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 28; ++x) {
            if (!insideRounded(x + 0.5, y + 0.5, 28, 8, 3.8))
                continue;
            Rgb body = (x < 5 || x > 22) ? Rgb{220, 60, 50} : Rgb{190, 200, 215};
            p.set(x, y, pack(scale(body, 1.1 - std::abs(y - 2.5) / 8.0)));
        }
    return p;
}

// withAlpha false writes RGB only: transparency then comes from the magenta mask.
void writePng(const std::string& path, const Picture& picture, bool withAlpha) {
    writeBytes(path, encodeSimplePng(picture.width, picture.height, picture.pixels, withAlpha));
}

void writeAllImages(const std::string& folder) {
    writePng(folder + "paddle.png", paddle(), true);
    writePng(folder + "ball.png", ball(), false);
    writePng(folder + "block.png", block(), false);
    writePng(folder + "e.png", capsuleStrip('E', {60, 110, 230}, false), false);
    writePng(folder + "c.png", capsuleStrip('C', {40, 170, 70}, false), false);
    writePng(folder + "d.png", capsuleStrip('D', {30, 170, 190}, true), true);
    writePng(folder + "s.png", capsuleStrip('S', {230, 140, 30}, true), true);
    writePng(folder + "l.png", capsuleStrip('L', {210, 40, 40}, false), false);
    writePng(folder + "p.png", capsuleStrip('P', {150, 150, 160}, true), true);
    writePng(folder + "x.png", capsuleStrip('X', {150, 60, 200}, false), false);
    writePng(folder + "laser.png", laserBolt(), true);
    writePng(folder + "skip.png", exitMarker(), false);
    writePng(folder + "life.png", lifeIcon(), true);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_art RESOURCE_FOLDER\n");
        return 2;
    }
    try {
        writeAllImages(std::string(argv[1]) + "/");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_art: %s\n", error.what());
        return 1;
    }
    return 0;
}
