// Pixel work on decoded pictures: masking, strip cutting, the overlap test.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "lib/png_decode.h"
#include "platform/platform.h"

struct MaskColour {
    std::uint8_t red, green, blue;
};

// For a picture without alpha: the mask colour becomes alpha 0 with the average
// colour of its unmasked neighbours (so filtering shows no magenta fringe);
// every other pixel becomes alpha 255.
void applyMask(std::vector<std::uint8_t>& rgba, int width, int height, MaskColour mask);

// Cells cellWidth x cellHeight, left to right then down; false when there are
// fewer than firstCell + cellCount whole cells.
bool cutStrip(const DecodedPicture& picture, int cellWidth, int cellHeight, int firstCell,
              int cellCount, std::vector<std::vector<std::uint8_t>>& cells);

bool framesOverlap(const Image& image1, int x1, int y1, int frame1, const Image& image2, int x2,
                   int y2, int frame2);

// Every image loaded so far, held for the whole run (a deque never moves them).
const std::deque<Image>& loadedImageList();
