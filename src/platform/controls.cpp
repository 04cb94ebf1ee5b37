#include "platform/controls.h"

namespace {

// Two keys for steering and the button: the arrows, and A and D for the left
// hand with the mouse or without; Up as well as Space, as players of the
// genre reach for either. F1 (virtualKeyF1, read by the pause) and Escape
// (the quit key) are the game's own reads, not controls, and Alt+Enter is
// told by its modifier: their lines name them and bind nothing.
const ControlLine lines[] = {
    {"STEER",
     "MOVE IT",
     "LEFT RIGHT A D",
     "STICK, D-PAD",
     {{0x25, Control::steerLeft},   // Left
      {0x27, Control::steerRight},  // Right
      {'A', Control::steerLeft},    //
      {'D', Control::steerRight}}}, //
    {"SERVE, FIRE",
     "LEFT BUTTON",
     "SPACE, UP",
     "A",
     {{0x20, Control::leftButton},   // Space
      {0x26, Control::leftButton}}}, // Up
    {"PAUSE, PLAY ON",
     "CLICK PLAYS",
     "P, PAUSE",
     "START, BACK",
     {{'P', Control::pause}, {0x13, Control::pause}}}, // P, Pause
    {"THIS PAGE", "", "F1", "Y", {}},
    {"QUIT", "", "ESCAPE", "BACK IN A PAUSE", {}},
    {"FULL SCREEN", "", "F11, ALT+ENTER", "", {{0x7A, Control::fullScreen}}}, // F11
    {"SOUND OFF, ON", "", "M", "", {{'M', Control::mute}}},
    {"WINDOW SIZE",
     "",
     "+ AND -",
     "",
     {{0xBB, Control::scaleUp},     // = and +, on the main keys
      {0x6B, Control::scaleUp},     // + on the keypad
      {0xBD, Control::scaleDown},   // -
      {0x6D, Control::scaleDown}}}, // - on the keypad
};

constexpr int enterKey = 0x0D;

} // namespace

std::span<const ControlLine> controlLines() {
    return lines;
}

Control controlForKey(int virtualKey, bool altHeld) {
    if (virtualKey == enterKey)
        return altHeld ? Control::fullScreen : Control::none;
    for (const ControlLine& line : lines)
        for (const KeyControl& key : line.keys)
            if (key.control != Control::none && key.virtualKey == virtualKey)
                return key.control;
    return Control::none;
}
