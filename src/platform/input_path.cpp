// Every input the game reads, defined once: the device's live value, or the
// recording's in a replay; a recording keeps each value as it is read. A new
// input is its InputKind (device.h), its call here and in platform.h, its
// field and case in the input state, its slot in replay/recording.cpp and each
// device's raw read (docs/architecture.md walks through one); replaying and
// the scripted device need nothing more.
#include "platform/device.h"
#include "platform/input_state.h"
#include "platform/replay/recording.h"

namespace {

std::int64_t readInput(InputKind kind, int code = 0) {
    if (tapeMode() == TapeMode::replaying)
        return replayedInput(kind, code);
    std::int64_t value = currentDevice().readInput(kind, code);
    if (tapeMode() == TapeMode::recording)
        recordInput(kind, code, value);
    return value;
}

} // namespace

std::int32_t clockMillis() {
    return static_cast<std::int32_t>(readInput(InputKind::clock));
}

int mouseX() {
    return static_cast<int>(readInput(InputKind::steeringX));
}

int mouseButtonHit(int button) {
    return static_cast<int>(readInput(InputKind::button, button));
}

int keyHit(int virtualKeyCode) {
    return static_cast<int>(readInput(InputKind::key, virtualKeyCode));
}

int pauseHit() {
    return static_cast<int>(readInput(InputKind::pause));
}

int focusLost() {
    return static_cast<int>(readInput(InputKind::focusLost));
}

int cursorX() {
    return static_cast<int>(readInput(InputKind::cursorX));
}

int cursorY() {
    return static_cast<int>(readInput(InputKind::cursorY));
}

bool mouseButtonHeld(int button) {
    return readInput(InputKind::buttonHeld, button) != 0;
}

bool keyHeld(int virtualKeyCode) {
    return readInput(InputKind::keyHeld, virtualKeyCode) != 0;
}

int buttonReleaseX(int button) {
    return static_cast<int>(readInput(InputKind::releaseX, button));
}

int buttonReleaseY(int button) {
    return static_cast<int>(readInput(InputKind::releaseY, button));
}

int buttonPressX(int button) {
    return static_cast<int>(readInput(InputKind::pressX, button));
}

int buttonPressY(int button) {
    return static_cast<int>(readInput(InputKind::pressY, button));
}

int wheelTurned() {
    return static_cast<int>(readInput(InputKind::wheelTurned));
}

int typedByte() {
    return static_cast<int>(readInput(InputKind::typedByte));
}

void paddleStandsAt(int paddleX) {
    steerFromPaddle(inputState.steering, paddleX);
}

void gamePausedNow(bool paused) {
    inputState.backQuits = paused;
}

bool gamepadPlugged() {
    return inputState.padsPlugged > 0;
}
