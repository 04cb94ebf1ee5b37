// A player's hand on the test's X server: the pointer, the buttons and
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
    void click(int button = 1); // 1 left, 2 middle, 3 right, as X numbers them
    void pressButton(int button, bool down);
    void press(KeySym key); // down and up
    void hold(KeySym key, bool down);
    // The key pressed with Ctrl (and Shift) held, let go as a person does, a
    // few frames later: a program that reads the modifiers once a frame sees
    // them held when the key comes.
    void pressWithControl(KeySym key, bool shift = false);
    void pressEscape();

    Display* display = nullptr;
};
