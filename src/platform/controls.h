// What each key does besides Escape: one table, read by every device that
// has a keyboard, and the one the README's controls table is written from.
#pragma once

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

// The control the key with this virtual-key code works; `altHeld` for Alt+Enter.
Control controlForKey(int virtualKey, bool altHeld);
