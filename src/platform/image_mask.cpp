/*
 * Turns a mask colour into transparency, in place, on RGBA bytes. A first pass marks the pixels to
 * clear; a second sets every alpha and recolours the marked ones from their unmarked neighbours.
 * Those neighbours keep their colour throughout, so the order of the walk does not affect the
 * result.
 */
#include "platform/image_pixels.h"

namespace {

// The match is exact, with no tolerance, and the alpha byte is not looked at.
bool isMaskPixel(const std::uint8_t* pixel, MaskColour mask) {
    return pixel[0] == mask.red && pixel[1] == mask.green && pixel[2] == mask.blue;
}

} // namespace

void applyMask(std::vector<std::uint8_t>& rgba, int width, int height, MaskColour mask) {
    // Decide from the untouched colours first, so averages never read a pixel
    // that has already been recoloured.
    std::vector<bool> masked(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < masked.size(); ++i)
        masked[i] = isMaskPixel(&rgba[i * 4], mask);

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::size_t index = static_cast<std::size_t>(y) * width + x;
            std::uint8_t* pixel = &rgba[index * 4];
            if (!masked[index]) {
                pixel[3] = 255;
                continue;
            }
            int sum[3] = {0, 0, 0};
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    // Neighbours stop at the picture's edge, so a corner pixel has three at most.
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    std::size_t n = static_cast<std::size_t>(ny) * width + nx;
                    if (masked[n])
                        continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += rgba[n * 4 + c];
                    ++neighbours;
                }
            }
            // The average rounds down: neighbours of 100 and 201 give 150. A pixel with only
            // masked pixels round it turns black.
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<std::uint8_t>(neighbours ? sum[c] / neighbours : 0);
            pixel[3] = 0;
        }
    }
}
