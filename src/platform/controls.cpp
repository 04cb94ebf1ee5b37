#include "platform/controls.h"

namespace {

struct KeyControl {
    int virtualKey;
    Control control;
};

// Two keys for steering and the button: the arrows, and A and D for the left
// hand with the mouse or without; Up as well as Space, as players of the
// genre reach for either.
const KeyControl keyControls[] = {
    {0x25, Control::steerLeft},  // Left
    {'A', Control::steerLeft},   //
    {0x27, Control::steerRight}, // Right
    {'D', Control::steerRight},  //
    {0x20, Control::leftButton}, // Space
    {0x26, Control::leftButton}, // Up
    {'P', Control::pause},       //
    {0x13, Control::pause},      // Pause
    {0x7A, Control::fullScreen}, // F11
    {'M', Control::mute},        //
    {0xBB, Control::scaleUp},    // = and +, on the main keys
    {0x6B, Control::scaleUp},    // + on the keypad
    {0xBD, Control::scaleDown},  // -
    {0x6D, Control::scaleDown},  // - on the keypad
};

constexpr int enterKey = 0x0D;

} // namespace

Control controlForKey(int virtualKey, bool altHeld) {
    if (virtualKey == enterKey)
        return altHeld ? Control::fullScreen : Control::none;
    for (const KeyControl& row : keyControls)
        if (row.virtualKey == virtualKey)
            return row.control;
    return Control::none;
}
