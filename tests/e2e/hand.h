// A player's hand on the test's X server: the pointer, the left button and
// the keys, pressed through XTest as a person would, for a program started
// without a ProgramUnderTest (one that needs its own environment or its
// standard output). Keys go where the X server sends them: to the window
// with the focus, or with none set, to the window under the pointer.
#pragma once

#include <X11/Xlib.h>

struct Hand {
    Hand(); // throws std::runtime_error with no X display
    ~Hand();
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    // Over the game's window at its usual place, in client pixels.
    void moveTo(int clientX, int clientY = 600);
    void click();
    void press(KeySym key); // down and up
    void hold(KeySym key, bool down);
    void pressEscape();

    Display* display = nullptr;
};
