// The kept layer (platform.h): a texture of the game's size behind a
// framebuffer of its own, drawn into seldom and copied into each frame with
// one blit, which the driver does as a copy of memory where it can. Kept
// only while frames are drawn at the game's own size (the usual window, or
// the offscreen picture), so the copy is pixel for pixel; the rare window
// stretched without framebuffer objects draws everything into every frame.
#include "devices/sdl/sdl_device.h"
#include "devices/sdl/sdl_framebuffers.h"

namespace {

GLuint layerFramebuffer = 0;
GLuint layerTexture = 0;
int layerWidth = 0; // game pixels
int layerHeight = 0;
bool layerHeld = false; // drawn since it was made

} // namespace

bool startDesktopKeptLayer() {
    if (!framebuffers::available() || !frameAtGameSize())
        return false;
    layerWidth = pictureWidthInGamePixels();
    layerHeight = pictureHeightInGamePixels();
    if (layerFramebuffer == 0)
        layerFramebuffer =
            framebuffers::makeTextureTarget(layerWidth, layerHeight, GL_NEAREST, layerTexture);
    if (layerFramebuffer == 0)
        return false;
    framebuffers::bind(GL_FRAMEBUFFER, layerFramebuffer);
    glViewport(0, 0, layerWidth, layerHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void endDesktopKeptLayer() {
    drawIntoFrame();
    layerHeld = true;
}

bool showDesktopKeptLayer() {
    if (!layerHeld)
        return false;
    framebuffers::copyPicture(layerFramebuffer, layerWidth, layerHeight, frameFramebuffer(), 0, 0,
                              layerWidth, layerHeight, GL_NEAREST);
    drawIntoFrame();
    return true;
}
