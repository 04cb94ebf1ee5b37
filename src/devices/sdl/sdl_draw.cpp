// drawImage: one texture per frame, bilinear, unscaled, alpha-tested.
#include <SDL_opengl.h>

#include "devices/gl/gl_textures.h"
#include "devices/sdl/sdl_device.h"
#include "platform/image_pixels.h"
#include "platform/platform.h"

void drawDesktopImage(const Image* image, float x, float y, int frame) {
    if (!image || frame < 0 || frame >= static_cast<int>(image->frames.size()))
        return;
    const ImageFrame& picture = image->frames[static_cast<std::size_t>(frame)];
    bindFrameTexture(*image, picture);
    float right = x + static_cast<float>(image->width);
    float bottom = y + static_cast<float>(image->height);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(1, 0);
    glVertex2f(right, y);
    glTexCoord2f(1, 1);
    glVertex2f(right, bottom);
    glTexCoord2f(0, 1);
    glVertex2f(x, bottom);
    glEnd();
}

void dimDesktopScreen() {
    // Half of black over the whole picture: the only drawing mixed by alpha.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, 0.5f);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity(); // the viewport's corners are -1 and 1, whatever its size
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glColor4f(1, 1, 1, 1); // the draw colour is white again
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
}

namespace {

// Frames prepared between two waits for the driver (see prepareDesktopDrawing).
constexpr int framesPreparedPerBatch = 8;

} // namespace

void prepareDesktopDrawing() {
    // Drawing each frame once uploads its texture and has the driver build
    // its shader for this state; the clear hides it all before any present.
    // Mesa's software renderer holds about 64 KiB for every texture a batch
    // of drawing uses until the batch is drawn: the ~160 frames in one batch
    // took 10 MiB of heap, kept by the process. A flush after each frame
    // bounds each batch but not their number: the flushes outrun the
    // rasteriser, and every batch still waiting to be drawn holds memory of
    // its own (4 to 5 MiB more peak RSS than now). Finishing the drawing after
    // every few frames keeps one small batch at a time, and is quicker than
    // a flush after each.
    int prepared = 0;
    for (const Image& image : loadedImageList())
        for (int frame = 0; frame < static_cast<int>(image.frames.size()); ++frame) {
            drawDesktopImage(&image, 0, 0, frame);
            if (++prepared % framesPreparedPerBatch == 0)
                glFinish();
        }
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    forgetHeldFrame();
}
