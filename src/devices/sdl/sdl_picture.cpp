// The offscreen picture: unless the window is exactly the game's size, every
// frame is drawn at the game's own size into a texture, then put on the
// screen. In a window it is scaled by a whole factor with nearest filtering,
// so each game pixel is an exact square of screen pixels, on high-density
// displays too. In full screen it fills the screen's height the sharp
// bilinear way (sdl_sharp_filter.cpp): as if scaled by a whole factor with
// nearest filtering, then linearly to the screen's size. The whole factor is
// the one just above the screen's scale (2 for 1080 lines), so each texel of
// the large picture is less than a screen pixel: a screen pixel mixes two
// game pixels only where it straddles the seam between them, and shows a
// game pixel's own colour everywhere else. (The factor just below, 1, would
// be plain bilinear filtering, every edge blurred over a pixel and a half.
// Whole factors alone show the 768 picture at its own size on a 1080-line
// screen.) A thin frame outside the picture shows where the walls are.
#include <SDL_opengl.h>
#include <algorithm>
#include <cmath>
#ifdef BRICKFALL_X11
#include <SDL_syswm.h>
#endif

#include "devices/gl/changed_parts.h"
#include "devices/gl/gl_headers.h"
#include "devices/gl/gl_textures.h"
#include "devices/sdl/sdl_device.h"

namespace {

// Framebuffer objects are core from OpenGL 3.0 and an extension before it;
// the context is 2.1, so the entry points are looked up.
using GenFramebuffers = void(APIENTRY*)(GLsizei, GLuint*);
using BindFramebuffer = void(APIENTRY*)(GLenum, GLuint);
using FramebufferTexture2D = void(APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
using CheckFramebufferStatus = GLenum(APIENTRY*)(GLenum);
using BlitFramebuffer = void(APIENTRY*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint,
                                        GLbitfield, GLenum);

GenFramebuffers genFramebuffers = nullptr;
BindFramebuffer bindFramebuffer = nullptr;
FramebufferTexture2D framebufferTexture2D = nullptr;
CheckFramebufferStatus checkFramebufferStatus = nullptr;
BlitFramebuffer blitFramebuffer = nullptr;

bool framebuffersAvailable = false;
GLuint pictureFramebuffer = 0; // made the first time the picture does not fill the window
bool drawingOffscreen = false; // frames go to pictureFramebuffer, else straight to the window
int pictureWidth = 0;          // game pixels
int pictureHeight = 0;
int factor = 1;        // whole scale: drawable pixels per game pixel, each way
bool smoothed = false; // shown at a fractional scale: whole factor, then linear
int prescale = 1;      // the whole factor a smoothed picture is as if scaled by first
int shownWidth = 0;    // drawable pixels the picture covers
int shownHeight = 0;
int offsetX = 0;           // drawable pixels from the left edge to the picture
int offsetY = 0;           // from the bottom edge, as OpenGL counts
GLuint pictureTexture = 0; // pictureFramebuffer's colour
int drawableWidth = 0;     // pixels of the window's framebuffer as it really is
int drawableHeight = 0;
double pixelsPerPoint =
    1; // drawable pixels per window coordinate (2 on many high-density displays)

// The window's framebuffer as the window system has it. SDL reports the size
// it asked for, and with no window manager to grant a full-screen request the
// window never gets it; on X11 the server is asked instead.
void realDrawableSize(int& width, int& height) {
    SDL_GL_GetDrawableSize(deviceWindow(), &width, &height);
#ifdef BRICKFALL_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(deviceWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int realWidth = 0, realHeight = 0, border = 0, depth = 0;
    if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &realWidth,
                     &realHeight, &border, &depth) &&
        realWidth > 0 && realHeight > 0) {
        width = static_cast<int>(realWidth);
        height = static_cast<int>(realHeight);
    }
#endif
}

bool lookUpFramebufferCalls() {
    return lookUpGlCall(SDL_GL_GetProcAddress, genFramebuffers, "glGenFramebuffers") &&
           lookUpGlCall(SDL_GL_GetProcAddress, bindFramebuffer, "glBindFramebuffer") &&
           lookUpGlCall(SDL_GL_GetProcAddress, framebufferTexture2D, "glFramebufferTexture2D") &&
           lookUpGlCall(SDL_GL_GetProcAddress, checkFramebufferStatus,
                        "glCheckFramebufferStatus") &&
           lookUpGlCall(SDL_GL_GetProcAddress, blitFramebuffer, "glBlitFramebuffer");
}

// The largest size at which the picture fits the drawable, centred: in a
// window, or fitted whole, at the largest whole factor; in full screen as
// large as the drawable allows.
void placePicture(int width, int height) {
    drawableWidth = width;
    drawableHeight = height;
    int sdlWidth = 0, sdlHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(deviceWindow(), &sdlWidth, &sdlHeight);
    SDL_GetWindowSize(deviceWindow(), &windowWidth, &windowHeight);
    pixelsPerPoint = windowWidth > 0 ? static_cast<double>(sdlWidth) / windowWidth : 1;
    double fits = std::min(static_cast<double>(drawableWidth) / pictureWidth,
                           static_cast<double>(drawableHeight) / pictureHeight);
    factor = std::max(1, static_cast<int>(fits));
    const Presentation& presentation = desktopPresentation();
    smoothed = presentation.fullScreen && !presentation.fitWhole && fits != factor;
    prescale = std::max(1, static_cast<int>(std::ceil(fits)));
    shownWidth = smoothed
                     ? std::min(drawableWidth, static_cast<int>(std::lround(pictureWidth * fits)))
                     : pictureWidth * factor;
    shownHeight =
        smoothed ? std::min(drawableHeight, static_cast<int>(std::lround(pictureHeight * fits)))
                 : pictureHeight * factor;
    offsetX = (drawableWidth - shownWidth) / 2;
    offsetY = (drawableHeight - shownHeight) / 2;
}

// A thin grey frame just outside the picture, so the walls can be told from
// the black around them; the picture itself is never drawn over.
void drawFrameAroundPicture() {
    int thickness = std::max(2, shownHeight / 360);
    glEnable(GL_SCISSOR_TEST);
    glScissor(offsetX - thickness, offsetY - thickness, shownWidth + 2 * thickness,
              shownHeight + 2 * thickness);
    glClearColor(0.35f, 0.35f, 0.35f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
    glDisable(GL_SCISSOR_TEST);
}

void blitPicture(GLuint from, int fromWidth, int fromHeight, GLuint to, int toX, int toY,
                 int toWidth, int toHeight, GLenum filter) {
    bindFramebuffer(GL_READ_FRAMEBUFFER, from);
    bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    blitFramebuffer(0, 0, fromWidth, fromHeight, toX, toY, toX + toWidth, toY + toHeight,
                    GL_COLOR_BUFFER_BIT, filter);
}

bool makePictureTarget() {
    // The drawing code remembers which image texture is bound; leave it so.
    GLint imageTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &imageTexture);
    // Linear, as every texture is made, for the sharp filter, which picks
    // where to sample; a blit has its own filter and ignores the texture's.
    GLuint texture =
        makeTexture({.width = pictureWidth, .height = pictureHeight, .storedAs = GL_RGBA8});
    pictureTexture = texture;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(imageTexture));
    genFramebuffers(1, &pictureFramebuffer);
    bindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer);
    framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    pictureFramebuffer = 0;
    return false;
}

// Where the frames are drawn. When the picture fills the window exactly (the
// usual 768 x 768 window) they go straight into it: the copy would change no
// pixel and costs a millisecond of software rendering a frame. Otherwise into
// the offscreen picture that showPicture scales; with no framebuffer objects
// at all, stretched over the window as OpenGL 1 would.
bool pictureFillsWindow() {
    return factor == 1 && !smoothed && drawableWidth == pictureWidth &&
           drawableHeight == pictureHeight;
}

void chooseDrawingTarget() {
    forgetHeldFrame(); // a new place, or a new size: the next frame is drawn whole
    bool fillsWindow = pictureFillsWindow();
    if (!fillsWindow && !pictureFramebuffer && framebuffersAvailable)
        makePictureTarget();
    drawingOffscreen = !fillsWindow && pictureFramebuffer != 0;
    if (framebuffersAvailable)
        bindFramebuffer(GL_FRAMEBUFFER, drawingOffscreen ? pictureFramebuffer : 0);
    if (fillsWindow || drawingOffscreen)
        glViewport(0, 0, pictureWidth, pictureHeight);
    else
        glViewport(0, 0, drawableWidth, drawableHeight);
}

} // namespace

void openPicture(int width, int height) {
    pictureWidth = width;
    pictureHeight = height;
    framebuffersAvailable = lookUpFramebufferCalls();
    int drawnWidth = 0, drawnHeight = 0;
    realDrawableSize(drawnWidth, drawnHeight);
    placePicture(drawnWidth, drawnHeight);
    chooseDrawingTarget();
}

void showPicture() {
    if (!drawingOffscreen)
        return;
    bindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT); // black around the picture
    drawFrameAroundPicture();
    if (!smoothed) {
        blitPicture(pictureFramebuffer, pictureWidth, pictureHeight, 0, offsetX, offsetY,
                    shownWidth, shownHeight, GL_NEAREST);
    } else if (sharpFilterAvailable()) {
        drawSharpPicture({.texture = pictureTexture,
                          .width = pictureWidth,
                          .height = pictureHeight,
                          .wholeFactor = prescale,
                          .x = offsetX,
                          .y = offsetY,
                          .shownWidth = shownWidth,
                          .shownHeight = shownHeight,
                          .drawableWidth = drawableWidth,
                          .drawableHeight = drawableHeight});
    } else { // no shaders: plain linear filtering, soft but whole
        blitPicture(pictureFramebuffer, pictureWidth, pictureHeight, 0, offsetX, offsetY,
                    shownWidth, shownHeight, GL_LINEAR);
    }
    bindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer); // the next frame draws here again
}

void refitPicture() {
    if (pictureWidth <= 0)
        return;
    int width = 0, height = 0;
    realDrawableSize(width, height);
    placePicture(width, height);
    chooseDrawingTarget();
}

int gamePixelX(int windowX, bool keepOnPicture) {
    if (pictureWidth <= 0)
        return windowX;
    // Window coordinates to drawable pixels (more of them on a high-density
    // display), then to game pixels; floor, so x just left of the picture is -1.
    auto drawableX = static_cast<long long>(std::floor(windowX * pixelsPerPoint));
    long long fromPicture = drawableX - offsetX;
    auto gameX = static_cast<long long>(
        std::floor(static_cast<double>(fromPicture) * pictureWidth / shownWidth));
    if (keepOnPicture)
        gameX = std::clamp<long long>(gameX, 0, pictureWidth - 1);
    return static_cast<int>(gameX);
}

int gamePixelY(int windowY) {
    if (pictureHeight <= 0)
        return windowY;
    // OpenGL counts offsetY from the bottom; the window counts from the top.
    long long pictureTop = drawableHeight - offsetY - static_cast<long long>(shownHeight);
    auto fromPicture = static_cast<long long>(std::floor(windowY * pixelsPerPoint)) - pictureTop;
    return static_cast<int>(
        std::floor(static_cast<double>(fromPicture) * pictureHeight / shownHeight));
}

bool frameAtGameSize() {
    return pictureFillsWindow() || drawingOffscreen;
}

bool framesDrawnIntoWindow() {
    return pictureFillsWindow();
}

int pictureWidthInGamePixels() {
    return pictureWidth;
}
