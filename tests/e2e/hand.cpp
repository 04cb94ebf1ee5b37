/*
 * Sends fake pointer, button and key events over one X connection, opened by the constructor and
 * closed by the destructor. Requests are flushed as they are made, so they reach the server
 * without waiting for a later call, but a return does not mean the program has reacted yet.
 */
#include "hand.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdexcept>

#include "program_under_test.h"

namespace {

constexpr int clientLeft = 32; // where the game's client area stands on the desktop
constexpr int clientTop = 32;
constexpr int modifierHoldMillis = 150; // several frames, even on a loaded machine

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
    // Client pixels become screen pixels here: moveTo(300, 600) lands at 332, 632.
    XTestFakeMotionEvent(display, DefaultScreen(display), clientLeft + clientX, clientTop + clientY,
                         0);
    XFlush(display);
}

void Hand::click(int button) {
    pressButton(button, true);
    pressButton(button, false);
}

void Hand::pressButton(int button, bool down) {
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), down ? True : False, 0);
    XFlush(display);
}

void Hand::press(KeySym key) {
    hold(key, true);
    hold(key, false);
}

void Hand::hold(KeySym key, bool down) {
    // Only the keycode is sent, so a symbol that needs Shift must have Shift held separately.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, 0);
    XFlush(display);
}

void Hand::pressWithControl(KeySym key, bool shift) {
    hold(XK_Control_L, true);
    if (shift)
        hold(XK_Shift_L, true);
    press(key);
    sleepMillis(modifierHoldMillis); // about a hand: the modifier let go a few frames later
    if (shift)
        hold(XK_Shift_L, false);
    hold(XK_Control_L, false);
}

void Hand::pressEscape() {
    press(XK_Escape);
}
