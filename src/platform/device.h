// What a device gives the platform: the machine under the game. platform.h's
// window, drawing, sound, input, clock and exit calls are each defined once
// (device_calls.cpp, input_path.cpp) over the device in use, so recording,
// replaying and frame counting happen in one place whatever the device. What
// the machine's input events leave for the game, every device keeps in the
// one input state (input_state.h), so a device answers readInput with
// readInputState for all but the clock.
//
// The devices, each in a folder of src/devices/: the desktop (SDL2 +
// OpenGL, sdl/), the browser (WebGL, the page's events, OpenAL, web/, built
// by emcc only), the scripted device the tests drive (scripted/), and the
// null device a headless replay runs on (null/).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"

// The inputs the game reads. A device answers each with its raw value; the
// input path records it or replaces it from a replay. The numbers are written
// into recordings: append new kinds, never reorder.
enum class InputKind : std::uint8_t {
    clock = 0,     // milliseconds, wrapping modulo 2^32
    steeringX = 1, // the steering position mouseX reports: client-area pixels, unclamped
    button = 2,    // presses of mouse button `code` since the last read
    key = 3,       // presses of the key with virtual-key code `code` since the last read
    pause = 4,     // presses of the pause controls since the last read
    focusLost = 5, // times the window lost the player (focus, minimised) since the last read
    // What the level editor reads besides: the pointer itself, in two
    // dimensions, and what is held down now rather than pressed.
    cursorX = 6,      // the pointer's own x in game pixels, unclamped; keys and stick never move it
    cursorY = 7,      // the pointer's y in game pixels, unclamped
    buttonHeld = 8,   // 1 while mouse button `code` is held down
    keyHeld = 9,      // 1 while the key with virtual-key code `code` is held down
    wheelTurned = 10, // notches the wheel turned since the last read, away from the player > 0
    pressX = 11,      // where mouse button `code` was last pressed, game pixels: a drag's start
    pressY = 12,
    releaseX = 13, // where mouse button `code` was last let go, game pixels: a drag's end
    releaseY = 14,
    typedByte = 15, // the next byte of text typed, in the order typed; 0 when none is waiting
};

struct Device {
    void (*start)();
    void (*openWindow)(int width, int height, int depth, int hertz);
    void (*setWindowTitle)(const std::string& title);
    void (*hidePointer)();
    void (*showPointer)();
    void (*prepareDrawing)();
    void (*clearScreen)();
    void (*drawImage)(const Image* image, float x, float y, int frame);
    void (*presentFrame)(); // shows the frame at its deadline
    void (*dimScreen)();
    bool (*pictureKept)(); // the window still shows the frame last presented
    void (*holdFrame)();   // waits for the deadline, shows nothing new
    Channel (*cueSound)(Sound* sound, Channel channel);
    Channel (*playSound)(Sound* sound, Channel channel);
    std::int64_t (*readInput)(InputKind kind, int code); // the live value, as the machine has it
    void (*endProgram)(); // may return: the platform then exits with status 0
    void (*choosePresentation)(const Presentation& presentation);
    bool (*presentationChanged)(Presentation& now); // once after each change in play
};

// The device every later call goes to; chosen before startPlatform.
void useDevice(const Device& device);
const Device& currentDevice();

const Device& desktopDevice();  // SDL2 and OpenGL: the program's (device_sdl)
const Device& scriptedDevice(); // the tests' (device_scripted, scripted_device.h)
const Device& nullDevice();     // nothing shown or heard, every input 0 (device_null)
// The browser's is webDevice() (device_web, web_device.h), in the browser's program only.
