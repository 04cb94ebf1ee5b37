// The window, its GL context, clearing and the paced present.
#include <SDL_opengl.h>
#include <cstdlib>
#include <cstring>

#include "devices/gl/changed_parts.h"
#include "devices/sdl/precise_clock.h"
#include "devices/sdl/sdl_device.h"
#include "lib/frame_damage.h"
#include "lib/frame_pacing.h"
#include "lib/load_budgets.h"
#include "lib/png_decode.h"
#include "platform/file_bytes.h"
#include "platform/input_state.h"
#include "platform/platform.h"

namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
FramePacer pacer;
int clientWidth = 0; // game pixels
int clientHeight = 0;
const char* const windowIconPath = "resources/icon.png";
std::string gameTitle; // as the game last gave it
std::string titleNote; // the device's own, after it

void showTitle() {
    if (window)
        SDL_SetWindowTitle(
            window, (titleNote.empty() ? gameTitle : gameTitle + " \u2014 " + titleNote).c_str());
}

// The viewport is the offscreen picture's (openPicture); the game draws in
// its own pixels whatever the window's size.
void setUpDrawingState() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, clientWidth, clientHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND); // nothing is mixed by alpha
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 128.0f / 255.0f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glClearColor(0, 0, 0, 1);
}

std::string environment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

// The display the user meant, for the message when it cannot be reached.
std::string displayName() {
    std::string wayland = environment("WAYLAND_DISPLAY");
    return wayland.empty() ? environment("DISPLAY") : wayland;
}

// On a plain X11 desktop only X11 is tried: when its server does not answer,
// SDL would go on to Wayland (which prints its own complaints) and then to a
// driver that draws into memory and "succeeds", leaving a game nobody sees.
// A driver named in SDL_VIDEODRIVER is the user's choice and stays so.
void preferTheDesktopsDriver() {
    if (environment("SDL_VIDEODRIVER").empty() && environment("WAYLAND_DISPLAY").empty() &&
        !environment("DISPLAY").empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

// The icon the window manager shows for the window: the program's own, or
// resources/icon.png when there is one; a broken file leaves the desktop's
// default, as the icon plays no part in the game.
void showWindowIcon() {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    DecodedPicture picture;
    if (!readInterfaceFile(windowIconPath, bytes, reason) || !decodePng(bytes, picture, reason))
        return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface); // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

[[noreturn]] void cannotOpenDisplay() {
    throw PlatformError("Cannot open the display \"" + displayName() + "\"");
}

// Whatever SDL fell back to, a driver that shows nothing is refused.
void refuseInvisibleDrivers() {
    if (!environment("SDL_VIDEODRIVER").empty())
        return;
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* invisible : {"offscreen", "dummy", "evdev"})
        if (driver && std::strcmp(driver, invisible) == 0)
            cannotOpenDisplay();
}

} // namespace

SDL_Window* deviceWindow() {
    return window;
}

void startVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return;
    preferTheDesktopsDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        cannotOpenDisplay();
    refuseInvisibleDrivers();
}

void openDesktopWindow(int width, int height, int depth, int hertz) {
    startVideo();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (depth != 0)
        flags |= SDL_WINDOW_FULLSCREEN;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        fitScaleToScreen(usable.w, usable.h, width, height);
    const Presentation& presentation = desktopPresentation();
    if (presentation.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("", 32, 32, width * presentation.scale, height * presentation.scale,
                              flags);
    if (!window)
        throw PlatformError(std::string("Cannot open the window: ") + SDL_GetError());
    showWindowIcon();
    context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0)
        throw PlatformError(std::string("Cannot start OpenGL: ") + SDL_GetError());
    SDL_GL_SetSwapInterval(0); // may fail harmlessly: the pacing is ours
    GLint textureSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSide);
    setTextureSideLimit(textureSide);
    clientWidth = width;
    clientHeight = height;
    openPicture(width, height);
    setUpDrawingState();
    for (int i = 0; i < 2; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        showPicture();
        SDL_GL_SwapWindow(window);
    }
    startChangedParts(width, height);
    startPartialPresent();
    pumpEvents();
    forgetWhatWasPressed(); // nothing pressed before the window counts
    startInputFrame();
    pacer = startPacing(hertz, monotonicNanos());
}

void showFullScreen(bool fullScreen) {
    if (!window)
        return;
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) // back to the window's own size, whatever the screen made of it
        SDL_SetWindowSize(window, clientWidth * desktopPresentation().scale,
                          clientHeight * desktopPresentation().scale);
    refitPicture();
    losePicture();
}

bool showAtScale(int scale) {
    if (!window)
        return false;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0 ||
        clientWidth * scale > usable.w || clientHeight * scale > usable.h)
        return false;
    SDL_SetWindowSize(window, clientWidth * scale, clientHeight * scale);
    refitPicture();
    losePicture();
    return true;
}

void setDesktopWindowTitle(const std::string& title) {
    gameTitle = title;
    showTitle();
}

void noteInWindowTitle(const std::string& note) {
    if (note == titleNote)
        return;
    titleNote = note;
    showTitle();
}

int windowGameWidth() {
    return clientWidth;
}

// SDL hides the pointer over the client area only; outside it the desktop's shows.
void hideDesktopPointer() {
    SDL_ShowCursor(SDL_DISABLE);
}

void showDesktopPointer() {
    SDL_ShowCursor(SDL_ENABLE);
}

void holdDesktopFrame() {
    sleepUntil(nextDeadline(pacer, monotonicNanos()));
    startInputFrame();
}

void presentDesktopFrame() {
    // Drawn into the window itself, a frame is shown by copying its changed
    // part where the window system can, and the back buffer keeps it all.
    bool partial = framesDrawnIntoWindow() && partialPresentAvailable();
    PixelRect changed = drawDesktopChangedParts(desktopPictureKept());
    // Rendering finishes before the sleep, so the present at the deadline
    // only shows the frame instead of drawing it late.
    showPicture();
    glFinish();
    sleepUntil(nextDeadline(pacer, monotonicNanos()));
    if (!partial)
        SDL_GL_SwapWindow(window);
    else if (changed.width > 0)
        presentPart(changed, clientHeight);
    frameHeldByTarget(partial || !framesDrawnIntoWindow());
    startInputFrame();
    pictureShown();
}
