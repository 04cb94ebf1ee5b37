// Drawing only what changed. The game draws its whole frame each time; the
// device writes the drawings down instead (the image, its frame and place,
// or the dimming), and at the present draws again only the tiles whose
// drawings differ from those of the frame the target still holds
// (lib/frame_damage.h): each such part clipped, cleared to black, and every
// drawing that touches it replayed in order. A paddle and a ball moving over
// a still field are a few tiles a frame instead of the whole picture, which
// on a software renderer is most of a frame's cost.
//
// The target holds the last frame only where nothing else writes to it: the
// offscreen picture always, the window's back buffer only while frames reach
// the window by copying parts of it (sdl_partial_present.cpp), never by
// swapping, after which its pixels are undefined.
#include <SDL_opengl.h>
#include <cmath>
#include <vector>

#include "devices/sdl/sdl_device.h"
#include "lib/fnv1a.h"
#include "lib/frame_damage.h"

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

std::uint64_t nameOf(const Drawing& drawing) {
    Fnv1a hash;
    hash.add(drawing.image);
    hash.add(drawing.frame);
    hash.add(drawing.x);
    hash.add(drawing.y);
    return hash.hash;
}

bool touches(const Drawing& drawing, const PixelRect& part) {
    return drawing.image == nullptr ||
           (drawing.left < part.x + part.width && part.x < drawing.right &&
            drawing.top < part.y + part.height && part.y < drawing.bottom);
}

void drawPart(const PixelRect& part) {
    // Scissor boxes count rows from the bottom, as OpenGL does.
    glScissor(part.x, pictureHeight - part.y - part.height, part.width, part.height);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Drawing& drawing : drawings) {
        if (!touches(drawing, part))
            continue;
        if (drawing.image)
            drawDesktopImage(drawing.image, drawing.x, drawing.y, drawing.frame);
        else
            dimDesktopScreen();
    }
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

void beginDesktopFrame() {
    drawings.clear();
    damage.beginFrame();
}

void noteDesktopImage(const Image* image, float x, float y, int frame) {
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
    drawings.push_back(drawing);
    damage.noteDrawing(nameOf(drawing), drawing.left, drawing.top, drawing.right, drawing.bottom);
}

void noteDesktopDimming() {
    drawings.push_back(Drawing{});
    damage.noteWholePicture(nameOf(Drawing{}));
}

PixelRect drawChangedParts(bool windowKept) {
    if (!frameAtGameSize()) { // stretched over a window without framebuffer objects
        drawDesktopFrameNow();
        return PixelRect{0, 0, pictureWidth, pictureHeight};
    }
    const std::vector<PixelRect>& parts = damage.finishFrame(targetHoldsLastFrame && windowKept);
    PixelRect changed{};
    if (parts.empty())
        return changed;
    int left = pictureWidth, top = pictureHeight, right = 0, bottom = 0;
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& part : parts) {
        drawPart(part);
        left = std::min(left, part.x);
        top = std::min(top, part.y);
        right = std::max(right, part.x + part.width);
        bottom = std::max(bottom, part.y + part.height);
    }
    glDisable(GL_SCISSOR_TEST);
    return PixelRect{left, top, right - left, bottom - top};
}

void frameHeldByTarget(bool held) {
    targetHoldsLastFrame = held;
}

void drawDesktopFrameNow() {
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Drawing& drawing : drawings) {
        if (drawing.image)
            drawDesktopImage(drawing.image, drawing.x, drawing.y, drawing.frame);
        else
            dimDesktopScreen();
    }
    targetHoldsLastFrame = false; // the next present draws it all again
}
