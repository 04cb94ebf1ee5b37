#include "hand.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdexcept>

namespace {

constexpr int clientLeft = 32; // where the game's client area stands on the desktop
constexpr int clientTop = 32;

} // namespace

Hand::Hand() {
    display = XOpenDisplay(nullptr);
    if (!display)
        throw std::runtime_error("no X display for the test's hand");
}

Hand::~Hand() {
    XCloseDisplay(display);
}

void Hand::moveTo(int clientX, int clientY) {
    XTestFakeMotionEvent(display, DefaultScreen(display), clientLeft + clientX, clientTop + clientY,
                         0);
    XFlush(display);
}

void Hand::click() {
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
}

void Hand::press(KeySym key) {
    hold(key, true);
    hold(key, false);
}

void Hand::hold(KeySym key, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, 0);
    XFlush(display);
}

void Hand::pressEscape() {
    press(XK_Escape);
}
