// Gamepads through the page's Gamepad API, read once an animation frame, as
// the desktop's SDL pads (sdl_gamepad.cpp) and with the same buttons, by
// the standard layout's numbers: the south button works as the left mouse
// button, Start pauses, Back pauses and quits a pause, the north button
// opens the help page, the d-pad and the left stick steer. A browser shows a
// pad to the page at its first press; one that goes pauses the game.
#include <array>
#include <emscripten/html5.h>

#include "devices/web/web_device.h"
#include "platform/input_state.h"

namespace {

struct ButtonControl {
    int button; // in the standard layout
    Control control;
};

constexpr ButtonControl buttonControls[] = {
    {0, Control::leftButton}, // south
    {9, Control::pause},      // Start
    {8, Control::back},       // Back, or Select
    {3, Control::help},       // north
    {14, Control::steerLeft}, // the d-pad
    {15, Control::steerRight},
};
constexpr int leftStickX = 0; // axis

// What was seen of each pad slot at the last reading.
struct PadSeen {
    bool connected = false;
    std::array<bool, std::size(buttonControls)> held{};
    int stick = 0;
};
constexpr int padSlots = 4;
std::array<PadSeen, padSlots> seen;

void letGoOf(PadSeen& pad) {
    for (std::size_t at = 0; at < std::size(buttonControls); ++at) {
        Control control = buttonControls[at].control;
        if (pad.held[at] && (control == Control::steerLeft || control == Control::steerRight))
            steeringControlHeld(control, false);
    }
    pad = PadSeen{};
    padUnplugged();
}

void readPad(PadSeen& pad, const EmscriptenGamepadEvent& state) {
    if (!pad.connected) {
        pad.connected = true;
        padPlugged();
    }
    for (std::size_t at = 0; at < std::size(buttonControls); ++at) {
        auto [button, control] = buttonControls[at];
        bool down = button < state.numButtons && state.digitalButton[button];
        if (down == pad.held[at])
            continue;
        pad.held[at] = down;
        if (control == Control::steerLeft || control == Control::steerRight) {
            steeringControlHeld(control, down);
        } else if (down) {
            controlPressed(control);
            if (control == Control::leftButton)
                clickForPage(); // after the game is over, A plays again
        }
    }
    int stick = state.numAxes > leftStickX ? static_cast<int>(state.axis[leftStickX] * 32767) : 0;
    if (stick != pad.stick) {
        pad.stick = stick;
        stickTilted(stick);
    }
}

} // namespace

void pollWebGamepads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return; // no Gamepad API: keys, mouse and touch only
    int count = emscripten_get_num_gamepads();
    for (int slot = 0; slot < padSlots; ++slot) {
        EmscriptenGamepadEvent state{};
        bool there = slot < count &&
                     emscripten_get_gamepad_status(slot, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
                     state.connected;
        if (there)
            readPad(seen[static_cast<std::size_t>(slot)], state);
        else if (seen[static_cast<std::size_t>(slot)].connected)
            letGoOf(seen[static_cast<std::size_t>(slot)]);
    }
}
