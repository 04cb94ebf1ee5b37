// Gamepads through SDL's game controller API, which names the buttons by
// place (south, start) whatever the make: the south button works as the left
// mouse button, Start pauses, Back pauses and quits a pause, Y opens the
// help page, the d-pad and the left stick steer. A pad plugged in during play
// is taken up by the next frame's events; one pulled out pauses the game.
#include <algorithm>
#include <vector>

#include "devices/sdl/sdl_device.h"
#include "platform/input_state.h"

namespace {

std::vector<SDL_GameController*> pads; // open, in the order they came

struct ButtonControl {
    SDL_GameControllerButton button;
    Control control;
};

const ButtonControl buttonControls[] = {
    {SDL_CONTROLLER_BUTTON_A, Control::leftButton}, // south
    {SDL_CONTROLLER_BUTTON_START, Control::pause},
    {SDL_CONTROLLER_BUTTON_BACK, Control::back},
    {SDL_CONTROLLER_BUTTON_Y, Control::help}, // north
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::steerLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::steerRight},
};

Control controlForButton(Uint8 button) {
    for (const ButtonControl& row : buttonControls)
        if (row.button == button)
            return row.control;
    return Control::none;
}

void takeUpPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad && std::find(pads.begin(), pads.end(), pad) == pads.end()) {
        pads.push_back(pad);
        padPlugged();
    }
}

void letGoOfPad(SDL_JoystickID instance) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(instance);
    auto found = std::find(pads.begin(), pads.end(), pad);
    if (found == pads.end())
        return;
    SDL_GameControllerClose(pad);
    pads.erase(found);
    padUnplugged();
}

void handleButton(const SDL_ControllerButtonEvent& event) {
    Control control = controlForButton(event.button);
    bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    if (control == Control::steerLeft || control == Control::steerRight)
        steeringControlHeld(control, down);
    else if (Control own = down ? controlPressed(control) : Control::none; own != Control::none)
        changePresentation(own);
}

} // namespace

void startGamepads() {
    // A system without joystick support plays on without pads.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void handleGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        takeUpPad(event.cdevice.which); // a device index here
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        letGoOfPad(event.cdevice.which); // an instance id here
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        handleButton(event.cbutton);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            stickTilted(event.caxis.value);
        break;
    default:
        break;
    }
}
