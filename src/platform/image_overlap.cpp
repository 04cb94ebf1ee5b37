/*
 * Tests two placed frames for a shared solid pixel: framesOverlap finds the rectangle they have in
 * common and asks solidAt about both frames at each point, stopping at the first hit.
 */
#include <algorithm>

#include "platform/image_pixels.h"

namespace {

// Solid means at least half opaque. Nothing is range-checked here: the frame must exist, and x and
// y must lie inside it.
bool solidAt(const Image& image, int frame, int x, int y) {
    const auto& rgba = image.frames[static_cast<std::size_t>(frame)].rgba;
    return rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] >= 128;
}

} // namespace

bool framesOverlap(const Image& image1, int x1, int y1, int frame1, const Image& image2, int x2,
                   int y2, int frame2) {
    // Work in window pixels over the intersection of the two rectangles;
    // rectangles that only touch leave it empty.
    long left = std::max<long>(x1, x2);
    // Images 20 wide at x 10 and x 25 share columns 25 to 29: left is 25, right is 30.
    long right =
        std::min<long>(static_cast<long>(x1) + image1.width, static_cast<long>(x2) + image2.width);
    long top = std::max<long>(y1, y2);
    long bottom = std::min<long>(static_cast<long>(y1) + image1.height,
                                 static_cast<long>(y2) + image2.height);
    for (long y = top; y < bottom; ++y)
        for (long x = left; x < right; ++x)
            if (solidAt(image1, frame1, static_cast<int>(x - x1), static_cast<int>(y - y1)) &&
                solidAt(image2, frame2, static_cast<int>(x - x2), static_cast<int>(y - y2)))
                return true;
    return false;
}

int imagesOverlap(const Image* image1, int x1, int y1, int frame1, const Image* image2, int x2,
                  int y2, int frame2) {
    // An image that is not there overlaps nothing.
    if (!image1 || !image2)
        return 0;
    return framesOverlap(*image1, x1, y1, frame1, *image2, x2, y2, frame2) ? 1 : 0;
}
