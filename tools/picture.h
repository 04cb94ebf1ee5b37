// The art tool's canvas: 0xRRGGBBAA pixels, row after row.
#pragma once

#include <cstdint>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width * height

    Picture(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    // Off the canvas does nothing, so shapes may run over the edges.
    void set(int x, int y, std::uint32_t colour) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        pixels[std::size_t(y) * width + x] = colour;
    }
};
