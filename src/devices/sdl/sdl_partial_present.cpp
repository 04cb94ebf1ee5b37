// A frame shown by copying only its changed part from the back buffer to the
// window: GLX_MESA_copy_sub_buffer, which Mesa's drivers offer on X11. The
// back buffer is then never swapped, so it keeps every frame's pixels, and
// the next frame draws only what changed in it (sdl_changed_parts.cpp). On
// other window systems and drivers every frame is drawn whole and swapped.
#include "devices/sdl/sdl_device.h"
#include "lib/frame_damage.h"

#ifdef BRICKFALL_X11
#include <GL/glx.h>
#include <SDL_syswm.h>
#include <cstring>
#endif

namespace {

#ifdef BRICKFALL_X11
using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);
CopySubBuffer copySubBuffer = nullptr;
Display* display = nullptr;
#endif

} // namespace

void startPartialPresent() {
#ifdef BRICKFALL_X11
    copySubBuffer = nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!driver || std::strcmp(driver, "x11") != 0 || !SDL_GetWindowWMInfo(deviceWindow(), &info) ||
        info.subsystem != SDL_SYSWM_X11 || !glXGetCurrentContext())
        return;
    display = info.info.x11.display;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer"))
        return;
    copySubBuffer = reinterpret_cast<CopySubBuffer>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
#endif
}

bool partialPresentAvailable() {
#ifdef BRICKFALL_X11
    return copySubBuffer != nullptr;
#else
    return false;
#endif
}

void presentPart(const PixelRect& part, int windowHeight) {
#ifdef BRICKFALL_X11
    // Frames drawn into the window are its size (which SDL may report as a
    // full screen it asked for and never got): game pixels are the
    // drawable's, rows counted from the bottom.
    copySubBuffer(display, glXGetCurrentDrawable(), part.x, windowHeight - part.y - part.height,
                  part.width, part.height);
#else
    (void)part;
    (void)windowHeight;
#endif
}
