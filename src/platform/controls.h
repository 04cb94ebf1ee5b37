// What each key does besides Escape: one table of the controls' lines, read
// by every device that has a keyboard, by the help page, and the one the
// README's controls table is written from.
#pragma once

#include <span>

enum class Control {
    none,
    steerLeft,  // moves the steering position left while held
    steerRight, // and right
    leftButton, // a press of the left mouse button: serves, lets go, fires
    pause,      // pauses, and plays on
    fullScreen, // a window or the whole screen
    mute,       // sound off and on
    scaleUp,    // a larger window, one whole scale more
    scaleDown,
    // A gamepad's own: Back pauses in play and, pressed while paused, quits as
    // Escape does (one stray press never ends a run); Y opens the help page
    // as F1 does.
    back,
    help,
};

struct KeyControl {
    int virtualKey = 0;
    Control control = Control::none; // none: the line has no more keys
};

// One line of the help page's controls: what it does in the player's words,
// in the font's capitals, then how the mouse, the keys and a gamepad do it,
// and the keys named there that controlForKey answers.
struct ControlLine {
    const char* what;
    const char* mouse;
    const char* keysNamed;
    const char* gamepad;
    KeyControl keys[4];
};

// Every line, in the help page's order.
std::span<const ControlLine> controlLines();

// The control the key with this virtual-key code works; `altHeld` for Alt+Enter.
Control controlForKey(int virtualKey, bool altHeld);
