// drawImage: one texture per frame, bilinear, unscaled, alpha-tested.
#include <SDL_opengl.h>

#include "devices/gl/changed_parts.h"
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

bool powerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

} // namespace

void prepareDesktopDrawing() {
    // Every frame's texture is uploaded now, and one quad is drawn for each
    // kind of texture a driver builds a shader of its own for, so that no
    // frame of play waits for either; the clear hides it all before any
    // present. Mesa's software renderer tells textures apart by whether
    // each side is a power of two, and its builds are the slow part (9 to
    // 27 ms each here); drawing every frame, as this once did, cost 0.2 ms
    // more for each of the ~160 textures, and a batch holding many textures
    // keeps about 64 KiB for each until it is drawn.
    bool drawnKind[2][2] = {};
    for (const Image& image : loadedImageList())
        for (int frame = 0; frame < static_cast<int>(image.frames.size()); ++frame) {
            bindFrameTexture(image, image.frames[static_cast<std::size_t>(frame)]);
            bool& drawn = drawnKind[powerOfTwo(image.width)][powerOfTwo(image.height)];
            if (!drawn) {
                drawDesktopImage(&image, 0, 0, frame);
                glFlush();
                drawn = true;
            }
        }
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    forgetHeldFrame();
}
