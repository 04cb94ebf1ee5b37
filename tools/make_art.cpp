// Draws the game's images (the asset list's in game_state.h, each capsule's
// strip from its row) into RESOURCE_FOLDER, and the art of the interface that
// the program carries inside itself (the text font, the pause and UNSAVED
// signs, the level editor's grid and marks) into BUILT_IN_FOLDER. The paddle,
// the laser bolt, the life icon, some of the capsule strips and all of the
// interface's art carry an alpha channel; the ball, block, other capsule
// strips and exit marker are RGB with magenta (255, 0, 255) as the
// see-through colour, so both ways of loading are used. Every letter comes
// from the one pixel font in pixel_font.cpp. Given a third folder, it draws
// there too the wide paddle at each width of its growth (wide-paddle.png).
//   make_art RESOURCE_FOLDER BUILT_IN_FOLDER [DOCS_FOLDER]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "editor/editor_layout.h"
#include "picture.h"
#include "pixel_font.h"
#include "png_writer.h"
#include "presentation/pause_sign_layout.h"
#include "state/game_state.h"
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

// The paddle's colour for each row, the same all along it. A wide paddle is
// two copies side by side, overlapping while it grows, so any colour that
// changed along the paddle (end caps, a rim round the rounded ends) would show
// where one copy's end lies over the other's middle; colouring by row alone
// makes every overlap one seamless paddle. At the full 128 pixels the two
// rounded ends meet and only rows 5 to 10 touch, so the paddle's brightest
// rows are those: a white edge of light over a glowing red band, running
// straight through the meeting, while the rows the rounded ends notch are a
// dimmer steel, read as a groove across one paddle.
Rgb paddleRow(int y) {
    constexpr Rgb rows[16] = {
        {112, 120, 140}, {132, 140, 160}, {150, 158, 178}, {170, 178, 196},
        {196, 204, 220}, {246, 250, 255}, {255, 132, 100}, {240, 70, 50},
        {224, 56, 40},   {190, 40, 32},   {212, 218, 232}, {150, 158, 178},
        {124, 132, 152}, {104, 110, 130}, {82, 88, 106},   {62, 66, 82},
    };
    return rows[y];
}

Picture paddle() {
    Picture p(64, 16, clear);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            if (insideRounded(x + 0.5, y + 0.5, 64, 16, 7.5))
                p.set(x, y, pack(paddleRow(y)));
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
                if (glyphInk(letter, gx, gy))
                    c = {255, 255, 255};
                else if (glyphInk(letter, gx - 1, gy - 1))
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

// A spare life: the paddle in small, so the two read as the same thing.
Picture lifeIcon() {
    Picture p(28, 8, clear);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 28; ++x) {
            if (!insideRounded(x + 0.5, y + 0.5, 28, 8, 3.8))
                continue;
            // The paddle at half its height, each row the two it stands for.
            p.set(x, y, pack(mix(paddleRow(2 * y), paddleRow(2 * y + 1), 0.5)));
        }
    return p;
}

// Each ink pixel of `character` as a size x size square, the glyph's top left
// at (left, top); colourAt(y) colours it by its row down the glyph, in pixels,
// so a letter can be shaded from top to bottom.
template <typename ColourAt>
void stampGlyph(Picture& p, char character, int left, int top, int size, ColourAt colourAt) {
    for (int row = 0; row < fontRows; ++row)
        for (int column = 0; column < fontColumns; ++column) {
            if (!glyphInk(character, column, row))
                continue;
            for (int dy = 0; dy < size; ++dy)
                for (int dx = 0; dx < size; ++dx)
                    p.set(left + column * size + dx, top + row * size + dy,
                          colourAt(row * size + dy));
        }
}

// How far down the capitals' height pixel row y of a glyph drawn at `size`
// is, 0 at the top to 1 on the baseline, and 1 on down the descenders.
double capitalsShade(int y, int size) {
    return std::min(1.0, y / ((fontBaselineRow + 1) * size - 1.0));
}

// The text font: character 32 + k in cell k of a sheet 16 cells across and 6
// down, each cell 12 x 20 and each font pixel 2 x 2. The glyph sits one pixel
// in from the cell's top left, so its ink is centred in the cell, and its
// shadow, one pixel to the lower right, takes the cell's last column and row;
// the capitals' 14 pixels stand at the top, the descenders' 4 below them.
// Opaque or clear only: the game draws text masked, over anything.
Picture textFont() {
    constexpr int cellWidth = 12, cellHeight = 20, across = 16, down = 6, size = 2;
    Picture p(cellWidth * across, cellHeight * down, clear);
    for (int k = 0; k <= '~' - ' '; ++k) {
        char character = char(' ' + k);
        int left = k % across * cellWidth + 1, top = k / across * cellHeight + 1;
        stampGlyph(p, character, left + 1, top + 1, size, [](int) { return pack({12, 14, 30}); });
        stampGlyph(p, character, left, top, size, [](int y) {
            return pack(mix({255, 255, 255}, {190, 204, 232}, capitalsShade(y, size)));
        });
    }
    return p;
}

// A sign: a dark rounded panel in a light frame, a word (PAUSED, or the level
// editor's UNSAVED and DELETE) in the font's capitals six times over in its upper part,
// and below it the two rows the game writes into (pause_sign_layout.h), left plain.
Picture sign(const std::string& word) {
    constexpr int w = pauseSignWidth, h = pauseSignHeight, size = 6;
    constexpr double radius = 14;
    // Inside the panel shrunk by `inset` pixels on every side, corners kept concentric.
    auto inside = [&](int x, int y, double inset) {
        return insideRounded(x + 0.5 - inset, y + 0.5 - inset, w - 2 * inset, h - 2 * inset,
                             radius - inset);
    };
    Picture p(w, h, clear);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y, 0))
                continue;
            Rgb c = mix({34, 44, 92}, {14, 18, 44}, y / double(h)); // night blue, lit from above
            if (!inside(x, y, 1))
                c = {70, 84, 140}; // a dim outer rim, so the frame has an edge on light play
            else if (!inside(x, y, 4))
                c = mix({236, 242, 255}, {160, 176, 220}, y / double(h));
            else if (!inside(x, y, 5))
                c = {8, 10, 26}; // a dark line inside the frame sets it off the fill
            p.set(x, y, pack(c));
        }
    const int letters = static_cast<int>(word.size()), advance = (fontColumns + 1) * size;
    // As far below the frame as the hint line's ink is above it.
    int left = (w - (letters * advance - size)) / 2, top = 17;
    for (int i = 0; i < letters; ++i) // a shadow half a font pixel down and right
        stampGlyph(p, word[i], left + i * advance + 3, top + 3, size, [](int) {
            return pack({6, 8, 22});
        });
    for (int i = 0; i < letters; ++i)
        stampGlyph(p, word[i], left + i * advance, top, size, [](int y) {
            return pack(mix({255, 232, 150}, {236, 140, 36}, capitalsShade(y, size))); // gold
        });
    return p;
}

// The level editor's grid, two frames side by side: faint lines around every
// cell, a little brighter every four columns and eight rows so a designer can
// count, and the paddle band outlined with the paddle where each level starts
// it; the second frame lights the centre line that mirror painting reflects
// across. Opaque or clear: the editor draws it first and the blocks over it.
Picture editorGrid() {
    Picture p(2 * windowWidth, windowHeight, clear);
    const std::uint32_t line = pack({30, 32, 46}), measure = pack({52, 56, 80});
    const std::uint32_t band = pack({84, 52, 52}), paddleShade = pack({44, 30, 30});
    for (int frame = 0; frame < 2; ++frame) {
        int left = frame * windowWidth;
        for (int y = 0; y < editorGridBottom; ++y)
            for (int x = 0; x < windowWidth; ++x) {
                int column = x / cellWidth, row = y / cellHeight;
                bool verticalLine = x % cellWidth == 0 || x == windowWidth - 1;
                bool horizontalLine = y % cellHeight == 0 || y == editorGridBottom - 1;
                if (!verticalLine && !horizontalLine)
                    continue;
                bool measured = (verticalLine && x % cellWidth == 0 && column % 4 == 0) ||
                                (horizontalLine && y % cellHeight == 0 && row % 8 == 0);
                p.set(left + x, y, measured ? measure : line);
            }
        const int top = static_cast<int>(paddleTop), bottom = static_cast<int>(paddleBandBottom);
        for (int x = 0; x < windowWidth; ++x) {
            p.set(left + x, top, band);
            p.set(left + x, bottom - 1, band);
        }
        for (int y = top + 1; y < top + cellHeight; ++y)
            for (int x = static_cast<int>(paddleStartX) + 1;
                 x < static_cast<int>(paddleStartX + normalPaddleWidth) - 1; ++x)
                p.set(left + x, y, paddleShade);
    }
    const std::uint32_t centre = pack({200, 150, 60});
    for (int y = 0; y < editorGridBottom; ++y) {
        p.set(windowWidth + windowWidth / 2 - 1, y, centre);
        p.set(windowWidth + windowWidth / 2, y, centre);
    }
    return p;
}

// The editor's marks, a strip of cells editorMarkWidth x editorMarkHeight
// whose 32 x 16 cell sits editorMarkInset in: a gold frame round the chosen
// kind, a dark swatch for the empty kind, and a light outline round the cell
// under the pointer.
Picture editorMarks() {
    Picture p(editorMarkWidth * editorMarkFrames, editorMarkHeight, clear);
    auto outline = [&](int frame, int x0, int y0, int x1, int y1, std::uint32_t colour) {
        int left = frame * editorMarkWidth;
        for (int x = x0; x <= x1; ++x) {
            p.set(left + x, y0, colour);
            p.set(left + x, y1, colour);
        }
        for (int y = y0; y <= y1; ++y) {
            p.set(left + x0, y, colour);
            p.set(left + x1, y, colour);
        }
    };
    const int in = editorMarkInset;
    outline(chosenKindMark, 0, 0, editorMarkWidth - 1, editorMarkHeight - 1, pack({255, 214, 96}));
    outline(chosenKindMark, 1, 1, editorMarkWidth - 2, editorMarkHeight - 2, pack({220, 150, 40}));
    for (int y = in; y < in + cellHeight; ++y)
        for (int x = in; x < in + cellWidth; ++x)
            p.set(emptyCellMark * editorMarkWidth + x, y, pack({18, 18, 26}));
    outline(emptyCellMark, in, in, in + cellWidth - 1, in + cellHeight - 1, pack({96, 96, 120}));
    outline(pointedCellMark, in - 1, in - 1, in + cellWidth, in + cellHeight,
            pack({236, 236, 255}));
    return p;
}

// How each kind's capsule looks: a kind with no look here stops the build.
struct CapsuleLook {
    Rgb colour;
    bool withAlpha; // else RGB, see-through by the magenta mask
};
CapsuleLook capsuleLook(Power power) {
    switch (power) {
    case powerEnlarge:
        return {{60, 110, 230}, false};
    case powerCatch:
        return {{40, 170, 70}, false};
    case powerDuplicate:
        return {{30, 170, 190}, true};
    case powerSlow:
        return {{230, 140, 30}, true};
    case powerLaser:
        return {{210, 40, 40}, false};
    case powerLife:
        return {{150, 150, 160}, true};
    case powerSkip:
        return {{150, 60, 200}, false};
    }
    throw std::logic_error("no look for a capsule kind");
}

// The paddle as the game draws it wide (draw_frame.cpp): one copy at the
// paddle's left, a second flush with its right end, over the first. One row
// for each width of the growth from 64 to 128 pixels in steps of 8, each
// pixel shown 4 x 4 on the game's black, so the seam can be judged at every
// overlap; at the right of each row, the width drawn as the font writes it.
Picture paddleGrowthSheet() {
    constexpr int normal = int(normalPaddleWidth), enlarged = int(enlargedPaddleWidth);
    constexpr int zoom = 4, margin = 8, step = 8, label = 4 * (fontColumns + 1) * 2;
    constexpr int rows = (enlarged - normal) / step + 1;
    const Picture copy = paddle();
    const int rowHeight = copy.height * zoom + margin;
    Picture sheet(margin * 3 + enlarged * zoom + label, margin + rows * rowHeight, pack({0, 0, 0}));
    for (int row = 0; row < rows; ++row) {
        const int width = normal + row * step, top = margin + row * rowHeight;
        Picture wide(width, copy.height, clear);
        for (int left : {0, width - normal})
            for (int y = 0; y < copy.height; ++y)
                for (int x = 0; x < copy.width; ++x) {
                    std::uint32_t pixel = copy.pixels[std::size_t(y) * copy.width + x];
                    if ((pixel & 0xFF) != 0)
                        wide.set(left + x, y, pixel);
                }
        for (int y = 0; y < wide.height * zoom; ++y)
            for (int x = 0; x < wide.width * zoom; ++x) {
                std::uint32_t pixel = wide.pixels[std::size_t(y / zoom) * wide.width + x / zoom];
                if ((pixel & 0xFF) != 0)
                    sheet.set(margin + x, top + y, pixel);
            }
        const std::string text = std::to_string(width);
        for (std::size_t i = 0; i < text.size(); ++i)
            stampGlyph(sheet, text[i],
                       margin * 2 + enlarged * zoom + int(i) * (fontColumns + 1) * 2,
                       top + (copy.height * zoom - (fontBaselineRow + 1) * 2) / 2, 2, [](int) {
                           return pack({200, 204, 220});
                       });
    }
    return sheet;
}

// withAlpha false writes RGB only: transparency then comes from the magenta mask.
void writePng(const std::string& path, const Picture& picture, bool withAlpha) {
    writeBytes(path, encodeSimplePng(picture.width, picture.height, picture.pixels, withAlpha));
}

// `file` is the game's path, resources/NAME: the strip goes in the folder as NAME.
void writeCapsuleStrip(const std::string& folder, const std::string& file, char letter,
                       CapsuleLook look) {
    std::string name = file.substr(file.rfind('/') + 1);
    writePng(folder + name, capsuleStrip(letter, look.colour, look.withAlpha), look.withAlpha);
}

void writeGameImages(const std::string& folder) {
    writePng(folder + "paddle.png", paddle(), true);
    writePng(folder + "ball.png", ball(), false);
    writePng(folder + "block.png", block(), false);
#define CAPSULE_STRIP(power, bit, cell, letter, picture, file, ...)                                \
    writeCapsuleStrip(folder, file, letter, capsuleLook(power));
    BRICKFALL_CAPSULE_KINDS(CAPSULE_STRIP)
#undef CAPSULE_STRIP
    writePng(folder + "laser.png", laserBolt(), true);
    writePng(folder + "skip.png", exitMarker(), false);
    writePng(folder + "life.png", lifeIcon(), true);
}

void writeInterfaceImages(const std::string& folder) {
    writePng(folder + "font.png", textFont(), true);
    writePng(folder + "paused.png", sign("PAUSED"), true);
    writePng(folder + "unsaved.png", sign("UNSAVED"), true);
    writePng(folder + "delete.png", sign("DELETE"), true);
    writePng(folder + "editor_grid.png", editorGrid(), true);
    writePng(folder + "editor_marks.png", editorMarks(), true);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make_art RESOURCE_FOLDER BUILT_IN_FOLDER [DOCS_FOLDER]\n");
        return 2;
    }
    try {
        writeGameImages(std::string(argv[1]) + "/");
        writeInterfaceImages(std::string(argv[2]) + "/");
        if (argc == 4)
            writePng(std::string(argv[3]) + "/wide-paddle.png", paddleGrowthSheet(), false);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_art: %s\n", error.what());
        return 1;
    }
    return 0;
}
