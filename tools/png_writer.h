// Writes RGBA or RGB pictures as PNG files for the art tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4

    Picture(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), rgba(std::size_t(w) * h * 4) {
        for (int i = 0; i < w * h; ++i)
            set(i % w, i / w, fill);
    }
    // colour as 0xRRGGBBAA
    void set(int x, int y, std::uint32_t colour) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        p[0] = colour >> 24;
        p[1] = colour >> 16;
        p[2] = colour >> 8;
        p[3] = colour;
    }
    std::uint32_t get(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    }
};

// withAlpha false writes RGB only: transparency then comes from the magenta mask.
void writePng(const std::string& path, const Picture& picture, bool withAlpha);
