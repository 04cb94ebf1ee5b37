// The one input state: what the machine's events leave for the game to read.
// Every device fills it through the calls below from its own raw events (the
// desktop's SDL events, the page's DOM events, the scripted device's test),
// and readInputState answers each InputKind from it, so counting, clearing on
// a read, forgetting on a change of focus and the key dispatch are written
// here once. A device answers only the clock itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lib/steering.h"
#include "platform/controls.h"
#include "platform/device.h"

constexpr std::size_t keyCodes = 256;  // Windows virtual-key codes, 1 to 255
constexpr std::size_t buttonCodes = 4; // 1 left, 2 right, 3 middle
// Bytes of text kept between two reads: a frame's typing is a few, and a
// flood past this (text pasted into the window) is cut, never stored.
constexpr std::size_t typedBytesKept = 256;

struct InputState {
    // Presses since the last read, which clears them.
    std::array<int, keyCodes> keyPresses{};
    std::array<int, buttonCodes> buttonPresses{}; // Space, Up and the pad's south count as left
    int pausePresses = 0;
    int focusLosses = 0;  // never cleared by a change of focus: it reports them
    int wheelNotches = 0; // away from the player > 0
    // Text typed since the last read, in the order typed: typedByte reads
    // typed[typedRead] on to typedLength, and empties it once all is read.
    std::array<char, typedBytesKept> typed{};
    std::size_t typedLength = 0;
    std::size_t typedRead = 0;
    // Ctrl and Shift as they were at a key's press since they were last read:
    // a quick Ctrl+S, all of it between two frames, is still Ctrl+S.
    bool controlAtAPress = false;
    bool shiftAtAPress = false;
    // Held down now.
    std::array<bool, keyCodes> keysHeld{};
    std::array<bool, buttonCodes> buttonsHeld{};
    // The pointer itself in game pixels, unclamped, and where each button was
    // last pressed (a drag begins there, however far the pointer went since).
    int cursorX = 0, cursorY = 0;
    std::array<int, buttonCodes> pressXs{}, pressYs{};
    std::array<int, buttonCodes> releaseXs{}, releaseYs{};
    // The position mouseX reports, which the pointer, the steering keys and a
    // stick all move, and when the keys and stick last moved it.
    Steering steering;
    std::int64_t steeredAtNanos = 0;
    // What the game said of itself: paused, so a pad's Back quits.
    bool backQuits = false;
    int padsPlugged = 0;
};

extern InputState inputState;

// ---- what a device's events do ----------------------------------------------

struct KeyModifiers {
    bool alt = false;
    bool control = false;
    bool shift = false;
};
// A key with virtual-key code `key` went down or up (not a repeat): counted
// as a press and held, and its control (controls.h) worked. Returns the
// control when it is one the device itself answers (full screen, mute,
// scale) and was pressed now; Control::none otherwise. Codes out of 1..255
// only note the modifiers.
Control keyChanged(int key, bool down, KeyModifiers modifiers);
// A control pressed by other means (a gamepad's button): the same answer.
Control controlPressed(Control control);
// A gamepad came or went. A pad pulled out in play pauses the game, as the
// window losing the focus does: its player has lost their controls.
void padPlugged();
void padUnplugged();
// A steering control (a key, a d-pad button) held down or let go.
void steeringControlHeld(Control control, bool down);
// A stick position, -32768 to 32767 as gamepads report it.
void stickTilted(int axisValue);
// A mouse button went down at (x, y) or up; game pixels.
void buttonChanged(int button, bool down, int x, int y);
// The pointer moved: `steerX` is where it steers to (kept on the picture
// unless a button is held), (x, y) the pointer itself; game pixels.
void pointerMoved(int steerX, int x, int y);
// A finger on a touch screen slid the steering by `gamePixels` from where
// the paddle stands (lib/touch_gestures.h); `width` is the pointer's range.
void fingerSlid(double gamePixels, int width);
// The wheel turned by notches, away from the player > 0.
void wheelTurnedBy(int notches);
// Text the keyboard typed (a device's text event), in UTF-8: kept in order
// with the Backspace presses keyChanged notes, control bytes left out.
void textTyped(const char* utf8);
// The window lost the player (another window took the focus, or it was
// minimised or hidden) or won them back. Both forget what was pressed and
// held, as keys let go while away send nothing; a loss is also counted.
void playerLeft();
void playerReturned();
// What both do besides: every press and hold forgotten (also as a window opens).
void forgetWhatWasPressed();
// The keys and stick move the steering position at the speed they were held
// at since the last call; `width` is the pointer's range in game pixels.
void moveSteeringUntil(std::int64_t nowNanos, int width);

// ---- what the game reads -----------------------------------------------------

// The value of every InputKind but the clock (which only the device knows;
// 0 here), as input_path.cpp's readers take it. Counts are cleared as read.
std::int64_t readInputState(InputKind kind, int code);

// Everything as a fresh program has it: on opening a device's window, and
// when the scripted device is reset.
void resetInputState();
