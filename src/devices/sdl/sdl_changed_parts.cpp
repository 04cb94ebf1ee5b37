// The desktop's frames drawn by their changed parts (devices/gl/changed_parts.h).
// The target holds the last frame only where nothing else writes to it: the
// offscreen picture always, the window's back buffer only while frames reach
// the window by copying parts of it (sdl_partial_present.cpp), never by
// swapping, after which its pixels are undefined.
#include "devices/gl/changed_parts.h"
#include "devices/sdl/sdl_device.h"

namespace {

const FrameDrawer desktopDrawer{drawDesktopImage, dimDesktopScreen};

} // namespace

PixelRect drawDesktopChangedParts(bool windowKept) {
    if (!frameAtGameSize()) { // stretched over a window without framebuffer objects
        PixelRect whole = drawWholeFrame(desktopDrawer);
        forgetHeldFrame();
        return whole;
    }
    return drawChangedParts(desktopDrawer, windowKept);
}
