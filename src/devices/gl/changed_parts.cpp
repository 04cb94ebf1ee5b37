/*
 * Lists the current frame's drawings and gives the hash and pixel bounds of each to `damage`,
 * which answers with the rectangles to draw again. A frame runs beginChangedFrame, then the note
 * calls, then drawChangedParts or drawWholeFrame, which replay the list through the device's
 * FrameDrawer. What frameHeldByTarget reports afterwards decides whether the next frame can be
 * drawn in parts.
 */
#include "devices/gl/changed_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "devices/gl/gl_headers.h"
#include "lib/fnv1a.h"

namespace {

struct Drawing {
    const Image* image = nullptr; // nullptr: the dimming
    float x = 0, y = 0;
    int frame = 0;
    int left = 0, top = 0, right = 0, bottom = 0; // the pixels it may touch
};

std::vector<Drawing> drawings; // this frame's, in order
FrameDamage damage;
bool targetHoldsLastFrame = false;
int pictureWidth = 0;
int pictureHeight = 0;

// The bounds stay out of the hash, as they follow from the image and its place. The dimming hashes
// as a null image with zeros.
std::uint64_t nameOf(const Drawing& drawing) {
    Fnv1a hash;
    hash.add(drawing.image);
    hash.add(drawing.frame);
    hash.add(drawing.x);
    hash.add(drawing.y);
    return hash.hash;
}

// Right and bottom are exclusive: a drawing that ends at x = 32 does not touch a part starting
// there. The dimming has no bounds and touches every part.
bool touches(const Drawing& drawing, const PixelRect& part) {
    return drawing.image == nullptr ||
           (drawing.left < part.x + part.width && part.x < drawing.right &&
            drawing.top < part.y + part.height && part.y < drawing.bottom);
}

void replay(const Drawing& drawing, const FrameDrawer& drawer) {
    if (drawing.image)
        drawer.image(drawing.image, drawing.x, drawing.y, drawing.frame);
    else
        drawer.dimming();
}

void drawPart(const PixelRect& part, const FrameDrawer& drawer) {
    // Scissor boxes count rows from the bottom, as OpenGL does.
    glScissor(part.x, pictureHeight - part.y - part.height, part.width, part.height);
    // The scissor box limits the clear too, so pixels outside this part keep the last frame.
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Drawing& drawing : drawings)
        if (touches(drawing, part))
            replay(drawing, drawer);
}

} // namespace

void startChangedParts(int width, int height) {
    pictureWidth = width;
    pictureHeight = height;
    damage.resize(width, height);
    drawings.reserve(4096);
    targetHoldsLastFrame = false;
}

void forgetHeldFrame() {
    targetHoldsLastFrame = false;
}

void beginChangedFrame() {
    drawings.clear();
    damage.beginFrame();
}

void noteImage(const Image* image, float x, float y, int frame) {
    if (!image || frame < 0 || frame >= static_cast<int>(image->frames.size()))
        return;
    // A quad fills the pixels whose centres it covers: within these bounds
    // at any fraction of a pixel.
    Drawing drawing{image,
                    x,
                    y,
                    frame,
                    static_cast<int>(std::floor(x)),
                    static_cast<int>(std::floor(y)),
                    static_cast<int>(std::ceil(x + static_cast<float>(image->width))),
                    static_cast<int>(std::ceil(y + static_cast<float>(image->height)))};
    // At x = 10.5 an image 32 pixels wide gets left = 10 and right = 43, the ceiling of 42.5.
    drawings.push_back(drawing);
    damage.noteDrawing(nameOf(drawing), drawing.left, drawing.top, drawing.right, drawing.bottom);
}

void noteDimming() {
    drawings.push_back(Drawing{});
    damage.noteWholePicture(nameOf(Drawing{}));
}

PixelRect drawChangedParts(const FrameDrawer& drawer, bool targetKept, bool partsKept) {
    const std::vector<PixelRect>& parts = damage.finishFrame(targetHoldsLastFrame && targetKept);
    if (parts.empty())
        return PixelRect{};
    // Tested after the empty case, so an unchanged frame draws nothing even on a target that keeps
    // no parts.
    if (!partsKept)
        return drawWholeFrame(drawer);
    // Inside out at first, so the first part sets all four sides.
    int left = pictureWidth, top = pictureHeight, right = 0, bottom = 0;
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& part : parts) {
        drawPart(part, drawer);
        left = std::min(left, part.x);
        top = std::min(top, part.y);
        right = std::max(right, part.x + part.width);
        bottom = std::max(bottom, part.y + part.height);
    }
    // Left on, it would clip later clears and drawings to the last part.
    glDisable(GL_SCISSOR_TEST);
    return PixelRect{left, top, right - left, bottom - top};
}

void frameHeldByTarget(bool held) {
    targetHoldsLastFrame = held;
}

PixelRect drawWholeFrame(const FrameDrawer& drawer) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Drawing& drawing : drawings)
        replay(drawing, drawer);
    return PixelRect{0, 0, pictureWidth, pictureHeight};
}
