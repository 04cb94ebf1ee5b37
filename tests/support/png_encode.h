// Test PNG files of any colour type and bit depth, written with libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngSpec {
    int width = 1;
    int height = 1;
    int colourType = 2; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    std::vector<std::uint8_t> packedRows; // height rows, each already in the file's sample layout
    std::vector<std::uint8_t> paletteRgb; // for palette images
    std::vector<std::uint8_t>
        transparency; // tRNS: palette alphas, or a grey/RGB key as 16-bit samples
};

std::vector<std::uint8_t> encodePng(const PngSpec& spec);

// An 8-bit RGB or RGBA file from 0xRRGGBBAA pixels.
std::vector<std::uint8_t> encodeSimplePng(int width, int height,
                                          const std::vector<std::uint32_t>& pixels, bool withAlpha);

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
