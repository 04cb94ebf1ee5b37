#include "decoy_window.h"

#include <stdexcept>

namespace {

// Below and right of the game's 768 x 768 client area at (32, 32), on the
// 1024 x 1024 screen tests/with_xvfb.sh makes.
constexpr int decoyLeft = 900, decoyTop = 900, decoySide = 64;

} // namespace

DecoyWindow::DecoyWindow() {
    display = XOpenDisplay(nullptr);
    if (!display)
        throw std::runtime_error("no X display for the decoy window");
    Window root = DefaultRootWindow(display);
    window = XCreateSimpleWindow(display, root, decoyLeft, decoyTop, decoySide, decoySide, 0, 0,
                                 0x404040);
    XStoreName(display, window, "window_soak decoy");
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    // Focus may only go to a viewable window: wait until it is mapped.
    XEvent event;
    do
        XWindowEvent(display, window, StructureNotifyMask, &event);
    while (event.type != MapNotify);
}

DecoyWindow::~DecoyWindow() {
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

void DecoyWindow::takeFocus() {
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XFlush(display);
    focused = true;
}

void DecoyWindow::giveFocusTo(Window other) {
    XSetInputFocus(display, other, RevertToPointerRoot, CurrentTime);
    XFlush(display);
    focused = false;
}
