// The scripted device: the device the game's tests, soaks, benchmarks and
// fuzz entries drive (scriptedDevice(), device.h). A clock the test advances,
// input the test queues, and a log of every draw, sound play and device call,
// so real frames of the real loop run with no window, deterministically.
// scripted::reset() chooses it and clears it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_state.h"
#include "platform/platform.h"

struct DrawCall {
    const Image* image;
    float x, y;
    int frame;
};

struct SoundPlay {
    const Sound* sound;
    Channel channel; // the channel asked for: noChannel for a fresh one
};

// Thrown by endProgram, so a test sees the game end with its status.
struct ProgramEnded {
    int status;
};

namespace scripted {

// ---- what the game reads ----------------------------------------------------

extern std::int32_t clock; // what clockMillis returns, milliseconds
// What mouseX returns, client pixels: the steering position itself, which
// the test sets (the scripted device has no pointer, keys or stick to move it).
extern int steeringX;
// The rest is the one input state every device fills (platform/input_state.h),
// under the names the tests write. Presses waiting to be read, counted as a
// real device counts them: keyHit(key) and mouseButtonHit(button) return the
// waiting presses and set them to 0. A code outside these ranges always reads
// 0, as on a real device.
inline std::array<int, keyCodes>& pendingKeyHits = inputState.keyPresses; // by virtual-key code
inline std::array<int, buttonCodes>& pendingButtonHits = inputState.buttonPresses; // 1 left...
inline int& pendingPauseHits = inputState.pausePresses;  // what pauseHit returns, then 0
inline int& pendingFocusLosses = inputState.focusLosses; // what focusLost returns, then 0
// The pointer itself and what is held down, as the level editor reads them;
// a scripted press is where the pointer is.
inline int& cursorX = inputState.cursorX; // game pixels
inline int& cursorY = inputState.cursorY;
inline std::array<bool, buttonCodes>& buttonsHeld = inputState.buttonsHeld;
inline std::array<bool, keyCodes>& keysHeld = inputState.keysHeld;
inline int& pendingWheelTurns = inputState.wheelNotches; // what wheelTurned returns, then 0
// Text typed, as a keyboard's text events bring it (typedByte reads it
// back in order); '\b' is a press of Backspace, which a keyboard sends as a key.
void typeText(const std::string& text);
// What pictureKept answers: true, the picture is still on the screen; false
// until the next present, as after the window was uncovered.
extern bool pictureKept;
// Where a button was let go, game pixels, when the test says: else where the
// pointer is, as for a press.
extern std::optional<std::pair<int, int>> releasedAt;
// Called after each present, when set: how a test acts in the middle of a
// loop it does not run itself (an editor's trial of a level, say).
extern void (*afterPresent)();
// A change the player made in play, reported once by presentationChanged.
extern bool presentationChangePending;
extern Presentation presentation; // as chosen, and as changed

// ---- what the game did ------------------------------------------------------

extern std::vector<DrawCall> draws;   // since the last clearScreen
extern std::vector<SoundPlay> sounds; // since reset; a long run empties it itself
// Device calls in order, for start-up order tests: only the first
// callLogLimit since reset (or since the test last cleared it), so a run of
// hours keeps the log at its size.
constexpr std::size_t callLogLimit = 64;
extern std::vector<std::string> calls;
extern int mouseXCalls;
extern int mouseButtonCalls;
extern int framesPresented;
extern int framesHeld;          // holdFrame calls
extern int screenDims;          // dimScreen calls since the last clearScreen
extern std::string windowTitle; // the last title given; "" before any
extern int titlesGiven;         // setWindowTitle calls since reset
// Whether the game is paused, as it told the platform (gamePausedNow): true
// from the frame that paused it until the press that plays on.
inline const bool& gamePaused = inputState.backQuits;

// Chooses the scripted device (useDevice) and clears all of the above,
// the input state included.
void reset();

} // namespace scripted
