// PNG files for the art tool, the tests and the benchmarks, written with
// libpng's row writer: unlike its simplified writer it adds no sRGB chunk (so
// the shipped images remake byte for byte) and writes every colour type, bit
// depth, palette, tRNS and interlacing as given.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct PngSpec {
    int width = 1;
    int height = 1;
    int colourType = 2; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;              // Adam7
    int gamma = 0;                        // a gAMA chunk in 1/100000 units; 0 writes none
    std::vector<std::uint8_t> packedRows; // height rows, each already in the file's sample layout
    std::vector<std::uint8_t> paletteRgb; // for palette images
    std::vector<std::uint8_t>
        transparency; // tRNS: palette alphas, or a grey/RGB key as 16-bit samples
};

std::vector<std::uint8_t> encodePng(const PngSpec& spec);

// For pictures too large to hold: packedRows is ignored and row(y) gives row y,
// asked again in each of the seven passes when interlaced.
using PngRowSource = std::function<const std::uint8_t*(int y)>;
std::vector<std::uint8_t> encodePng(const PngSpec& spec, const PngRowSource& row);

// An 8-bit RGBA file from 0xRRGGBBAA pixels, or RGB with the alpha left out.
std::vector<std::uint8_t> encodeSimplePng(int width, int height,
                                          const std::vector<std::uint32_t>& pixels, bool withAlpha);
