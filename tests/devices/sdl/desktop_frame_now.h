// For what reads the desktop device's target back before the present (its
// window tests, the drawing benchmark): the game draws only at the present.
#pragma once

#include "devices/gl/changed_parts.h"
#include "devices/sdl/sdl_device.h"

// The frame written down so far, drawn whole now into the bound target; the
// next present draws it all again, as it no longer knows what the target holds.
inline void drawDesktopFrameNow() {
    drawWholeFrame(FrameDrawer{drawDesktopImage, dimDesktopScreen});
    forgetHeldFrame();
}
