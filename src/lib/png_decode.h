// PNG bytes to 8-bit RGBA, every colour type and bit depth. Samples come out
// as stored: a gAMA, sRGB or iCCP chunk changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedPicture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;          // an alpha channel or tRNS in the file
    std::vector<std::uint8_t> rgba; // width * height * 4
};

// False with a reason when the bytes are not a PNG that libpng can read.
bool decodePng(const std::vector<std::uint8_t>& bytes, DecodedPicture& out, std::string& reason);
