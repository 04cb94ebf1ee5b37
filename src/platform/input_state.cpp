/*
 * Turns device events into counts, held flags, positions and a text queue, all in the one
 * inputState, which readInputState then hands to the game. Key events also pass through
 * controlForKey, which decides whether they steer, add to a press count or go back to the device
 * as its own control. Reading presses, focus losses or wheel notches takes the count and leaves 0,
 * while reading positions leaves them as they are. moveSteeringUntil advances the steering by the
 * time passed between its calls.
 */
#include "platform/input_state.h"
#include "lib/module_state.h"

#include <algorithm>
#include <utility>

#define INPUT_STATE(X) X(InputState, inputState, device, {})
BRICKFALL_MODULE_STATE(INPUT_STATE)

namespace {

// A count by code (a key's, a button's): read and cleared, as keyHit and
// mouseButtonHit promise; codes out of range read 0.
template <std::size_t codes> int takePresses(std::array<int, codes>& presses, int code) {
    // Code 0 has a slot but names no key or button, so it is refused along with negative and too
    // large codes.
    if (code < 1 || code >= static_cast<int>(codes))
        return 0;
    return std::exchange(presses[static_cast<std::size_t>(code)], 0);
}

template <std::size_t codes> bool isHeld(const std::array<bool, codes>& held, int code) {
    return code >= 1 && code < static_cast<int>(codes) && held[static_cast<std::size_t>(code)];
}

template <std::size_t codes> int atCode(const std::array<int, codes>& values, int code) {
    return code >= 1 && code < static_cast<int>(codes) ? values[static_cast<std::size_t>(code)] : 0;
}

bool inRange(int code, std::size_t codes) {
    return code >= 1 && code < static_cast<int>(codes);
}

constexpr int virtualKeyBackspace = 8;

void keepTyped(char byte) {
    InputState& in = inputState;
    if (in.typedLength < in.typed.size())
        in.typed[in.typedLength++] = byte;
}

// The next byte typed, or 0; the queue starts again at its front once read through.
int takeTyped() {
    InputState& in = inputState;
    // After "ab", two reads give the letters and the third gives 0 and frees the buffer; a reader
    // that stops before the 0 leaves that space in use.
    if (in.typedRead == in.typedLength) {
        in.typedRead = in.typedLength = 0;
        return 0;
    }
    // The cast keeps UTF-8 bytes above 0x7F positive: 0xC3 reads as 195, where a signed char would
    // give -61.
    return static_cast<unsigned char>(in.typed[in.typedRead++]);
}

} // namespace

// The cursor, the press and release positions, focusLosses, padsPlugged and backQuits are left
// alone, as they are neither presses nor holds.
void forgetWhatWasPressed() {
    InputState& in = inputState;
    in.keyPresses.fill(0);
    in.buttonPresses.fill(0);
    in.pausePresses = 0;
    in.wheelNotches = 0;
    in.typedLength = in.typedRead = 0;
    in.controlAtAPress = false;
    in.shiftAtAPress = false;
    in.buttonsHeld.fill(false);
    in.keysHeld.fill(false);
    releaseSteeringKeys(in.steering);
}

Control controlPressed(Control control) {
    switch (control) {
    case Control::leftButton:
        ++inputState.buttonPresses[leftMouseButton];
        return Control::none;
    case Control::pause:
        ++inputState.pausePresses;
        return Control::none;
    case Control::fullScreen:
    case Control::mute:
    case Control::scaleUp:
    case Control::scaleDown:
        return control; // how the player sees and hears: the device's own
    case Control::back:
        // The press is booked as Escape or as pause, so the game reads it through keyHit or
        // pauseHit and needs no call for Back.
        if (inputState.backQuits)
            ++inputState.keyPresses[virtualKeyEscape];
        else
            ++inputState.pausePresses;
        return Control::none;
    case Control::help:
        ++inputState.keyPresses[virtualKeyF1];
        return Control::none;
    case Control::none:
    case Control::steerLeft:
    case Control::steerRight:
        return Control::none;
    }
    return Control::none;
}

void steeringControlHeld(Control control, bool down) {
    holdSteeringKey(inputState.steering, control == Control::steerLeft ? -1 : 1, down);
}

Control keyChanged(int key, bool down, KeyModifiers modifiers) {
    InputState& in = inputState;
    // Noted before the range check, so a key with an unknown code still records its modifiers; the
    // "or" keeps an earlier press's modifier until it is read.
    if (down) {
        in.controlAtAPress = in.controlAtAPress || modifiers.control;
        in.shiftAtAPress = in.shiftAtAPress || modifiers.shift;
    }
    if (!inRange(key, keyCodes))
        return Control::none;
    auto index = static_cast<std::size_t>(key);
    if (down)
        ++in.keyPresses[index];
    // Backspace makes no text, but erases within it: it goes among the
    // characters typed, where it was pressed.
    if (down && key == virtualKeyBackspace)
        keepTyped('\b');
    in.keysHeld[index] = down;
    Control control = controlForKey(key, modifiers.alt);
    if (control == Control::steerLeft || control == Control::steerRight) {
        steeringControlHeld(control, down);
        return Control::none;
    }
    return down ? controlPressed(control) : Control::none;
}

void stickTilted(int axisValue) {
    tiltStick(inputState.steering, axisValue);
}

void buttonChanged(int button, bool down, int x, int y) {
    if (!inRange(button, buttonCodes))
        return;
    auto index = static_cast<std::size_t>(button);
    inputState.buttonsHeld[index] = down;
    // A release leaves the press count alone, so a click that begins and ends between two reads
    // still counts as 1.
    if (!down) {
        inputState.releaseXs[index] = x;
        inputState.releaseYs[index] = y;
        return;
    }
    ++inputState.buttonPresses[index];
    inputState.pressXs[index] = x;
    inputState.pressYs[index] = y;
}

void pointerMoved(int steerX, int x, int y) {
    inputState.cursorX = x;
    inputState.cursorY = y;
    steerToPointer(inputState.steering, steerX);
}

void fingerSlid(double gamePixels, int width) {
    slideSteering(inputState.steering, gamePixels, width);
}

void wheelTurnedBy(int notches) {
    inputState.wheelNotches += notches;
}

void textTyped(const char* utf8) {
    // The cast lets UTF-8 bytes from 0x80 up pass where char is signed. A backspace byte is
    // dropped, since keyChanged queues that press itself and it would otherwise erase twice.
    for (; *utf8 != '\0'; ++utf8)
        if (static_cast<unsigned char>(*utf8) >= 0x20 && *utf8 != 0x7F)
            keepTyped(*utf8);
}

void playerLeft() {
    forgetWhatWasPressed();
    ++inputState.focusLosses;
}

void padPlugged() {
    ++inputState.padsPlugged;
}

void padUnplugged() {
    // Kept from going below 0, so an unplug without a matching plug cannot hide the next pad from
    // gamepadPlugged.
    inputState.padsPlugged = std::max(0, inputState.padsPlugged - 1);
    tiltStick(inputState.steering, 0); // a stick pulled out mid-push steers no more
    playerLeft();
}

void playerReturned() {
    forgetWhatWasPressed();
}

void moveSteeringUntil(std::int64_t nowNanos, int width) {
    InputState& in = inputState;
    // 0 means no earlier call: the first one only sets the starting time, or the step would span
    // the whole clock. After that, 16,000,000 ns give a step of 0.016 s.
    if (in.steeredAtNanos != 0)
        advanceSteering(in.steering, static_cast<double>(nowNanos - in.steeredAtNanos) / 1e9,
                        width);
    in.steeredAtNanos = nowNanos;
}

std::int64_t readInputState(InputKind kind, int code) {
    InputState& in = inputState;
    switch (kind) {
    case InputKind::clock:
        return 0;
    case InputKind::steeringX:
        return steeringX(in.steering);
    case InputKind::button:
        return takePresses(in.buttonPresses, code);
    case InputKind::key:
        return takePresses(in.keyPresses, code);
    case InputKind::pause:
        return std::exchange(in.pausePresses, 0);
    case InputKind::focusLost:
        return std::exchange(in.focusLosses, 0);
    case InputKind::cursorX:
        return in.cursorX;
    case InputKind::cursorY:
        return in.cursorY;
    case InputKind::buttonHeld:
        return isHeld(in.buttonsHeld, code);
    case InputKind::keyHeld:
        // The key test comes first, so reading another key leaves the flag alone. A Ctrl already
        // let go still reads as 1 once, then as its held state.
        if (code == virtualKeyControl && std::exchange(in.controlAtAPress, false))
            return 1;
        if (code == virtualKeyShift && std::exchange(in.shiftAtAPress, false))
            return 1;
        return isHeld(in.keysHeld, code);
    case InputKind::wheelTurned:
        return std::exchange(in.wheelNotches, 0);
    case InputKind::pressX:
        return atCode(in.pressXs, code);
    case InputKind::pressY:
        return atCode(in.pressYs, code);
    case InputKind::releaseX:
        return atCode(in.releaseXs, code);
    case InputKind::releaseY:
        return atCode(in.releaseYs, code);
    case InputKind::typedByte:
        return takeTyped();
    }
    return 0;
}

void resetInputState() {
    resetModuleState(ModuleLifetime::device);
}
