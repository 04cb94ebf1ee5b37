// Input counters fed by SDL events: presses counted once, read and cleared;
// the steering position the pointer, keys and gamepad move.
#include <algorithm>
#include <array>
#include <utility>

#include "devices/sdl/precise_clock.h"
#include "devices/sdl/sdl_device.h"
#include "lib/steering.h"
#include "platform/controls.h"
#include "platform/platform.h"

namespace {

std::array<int, 256> keyPresses{};  // by virtual-key code
std::array<int, 4> buttonPresses{}; // 1 left, 2 right, 3 middle
int pausePresses = 0;
int focusLosses = 0; // never cleared by a change of focus: it reports them
int lastMouseX = 0;  // client pixels, unclamped
int cursorGameX = 0; // the pointer itself, game pixels, unclamped
int cursorGameY = 0;
std::array<bool, 4> buttonsHeld{}; // 1 left, 2 right, 3 middle
std::array<bool, 256> keysHeld{};  // by virtual-key code
int wheelNotches = 0;
// Ctrl and Shift as they were at a key's press since they were last read: a
// quick Ctrl+S, all of it between two frames, is still Ctrl+S.
bool controlAtAPress = false;
bool shiftAtAPress = false;
std::array<int, 4> pressXs{}, pressYs{}; // where each button was last pressed, game pixels // since
                                         // the last read, away from the player > 0
bool systemQueueRead = false;            // since the last present
bool pictureLost = false;                // the window must be drawn again (holdFrame)

Steering steering;
std::int64_t lastSteerNanos = 0; // when the steering last moved

// When the pointer leaves with no button held, SDL reports one more motion,
// to where the pointer went but clamped onto the window's border, and then
// the leave. That motion is no position over the client area: the leave
// takes it back, so mouseX keeps the last position inside.
bool lastEventWasCrossing = false; // a motion onto the border with no button held
int xBeforeCrossing = 0;           // client pixels

int buttonFor(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

bool onTheBorder(int x, int y) {
    int width = 0, height = 0;
    SDL_GetWindowSize(deviceWindow(), &width, &height);
    return x == 0 || y == 0 || x == width - 1 || y == height - 1;
}

void handleMotion(const SDL_MouseMotionEvent& event) {
    xBeforeCrossing = lastMouseX;
    // Beyond 0..767 while a held button captures the pointer. Without one it
    // stays on the picture, even over the black border of a full screen.
    lastMouseX = gamePixelX(event.x, event.state == 0);
    cursorGameX = gamePixelX(event.x, false);
    cursorGameY = gamePixelY(event.y);
    lastEventWasCrossing = event.state == 0 && onTheBorder(event.x, event.y);
    steerToPointer(steering, lastMouseX);
}

void handleWindowEvent(const SDL_WindowEvent& event, bool followsCrossing) {
    switch (event.event) {
    case SDL_WINDOWEVENT_LEAVE:
        if (followsCrossing) {
            lastMouseX = xBeforeCrossing;
            steerToPointer(steering, lastMouseX);
        }
        break;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        refitPicture();
        pictureLost = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        pictureLost = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // Switching to another program forgets what was pressed, and pauses.
        resetInputCounters();
        ++focusLosses;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        resetInputCounters();
        break;
    default: // SDL_WINDOWEVENT_CLOSE included: the close box does nothing
        break;
    }
}

void handleKey(const SDL_KeyboardEvent& event) {
    // A held key repeats its press until let go: still one press, and one
    // hold of a steering key, which its one release must end.
    if (event.repeat)
        return;
    int key = virtualKeyFor(event.keysym.sym);
    bool down = event.type == SDL_KEYDOWN;
    if (down && key > 0)
        ++keyPresses[static_cast<std::size_t>(key)];
    if (key > 0)
        keysHeld[static_cast<std::size_t>(key)] = down;
    if (down) {
        controlAtAPress = controlAtAPress || (event.keysym.mod & KMOD_CTRL) != 0;
        shiftAtAPress = shiftAtAPress || (event.keysym.mod & KMOD_SHIFT) != 0;
    }
    Control control = controlForKey(key, (event.keysym.mod & KMOD_ALT) != 0);
    if (control == Control::steerLeft || control == Control::steerRight)
        holdControl(control, down);
    else if (down)
        pressControl(control);
}

} // namespace

void resetInputCounters() {
    keyPresses.fill(0);
    buttonPresses.fill(0);
    pausePresses = 0;
    wheelNotches = 0;
    controlAtAPress = false;
    shiftAtAPress = false;
    buttonsHeld.fill(false); // nor do buttons
    keysHeld.fill(false);
    releaseSteeringKeys(steering); // keys let go while away send nothing
}

void pressControl(Control control) {
    switch (control) {
    case Control::leftButton:
        ++buttonPresses[leftMouseButton];
        break;
    case Control::pause:
        ++pausePresses;
        break;
    case Control::fullScreen:
    case Control::mute:
    case Control::scaleUp:
    case Control::scaleDown:
        changePresentation(control);
        break;
    case Control::none:
    case Control::steerLeft:
    case Control::steerRight:
        break;
    }
}

void holdControl(Control control, bool down) {
    holdSteeringKey(steering, control == Control::steerLeft ? -1 : 1, down);
}

void tiltSteeringStick(int axisValue) {
    tiltStick(steering, axisValue);
}

bool desktopPictureKept() {
    pumpEvents();
    return !pictureLost;
}

void pictureShown() {
    pictureLost = false;
}

void losePicture() {
    pictureLost = true;
}

void startInputFrame() {
    systemQueueRead = false;
}

void pumpEvents() {
    // Reading the window system's queue costs a round of X11 calls; once a
    // frame is enough, as the game reads its input at the frame's start.
    if (!systemQueueRead) {
        SDL_PumpEvents();
        systemQueueRead = true;
        // The keys and stick moved the position at the speed they were held
        // at since the last frame; the events below change them from now on.
        std::int64_t now = monotonicNanos();
        if (lastSteerNanos != 0)
            advanceSteering(steering, static_cast<double>(now - lastSteerNanos) / 1e9,
                            pictureWidthInGamePixels());
        lastSteerNanos = now;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        bool followsCrossing = lastEventWasCrossing; // SDL queues the two together
        lastEventWasCrossing = false;
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (int button = buttonFor(event.button.button)) {
                auto index = static_cast<std::size_t>(button);
                ++buttonPresses[index];
                buttonsHeld[index] = true;
                pressXs[index] = gamePixelX(event.button.x, false);
                pressYs[index] = gamePixelY(event.button.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (int button = buttonFor(event.button.button))
                buttonsHeld[static_cast<std::size_t>(button)] = false;
            break;
        case SDL_MOUSEWHEEL:
            wheelNotches +=
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            break;
        case SDL_MOUSEMOTION:
            handleMotion(event.motion);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window, followsCrossing);
            break;
        default: // SDL_QUIT included: the game is not told
            handleGamepadEvent(event);
            break;
        }
    }
}

std::int64_t readDesktopInput(InputKind kind, int code) {
    switch (kind) {
    case InputKind::clock:
        return static_cast<std::int32_t>(SDL_GetTicks());
    case InputKind::pointerX:
        pumpEvents();
        return steeringX(steering);
    case InputKind::button:
        pumpEvents();
        return takePresses(buttonPresses, code);
    case InputKind::key:
        pumpEvents();
        return takePresses(keyPresses, code);
    case InputKind::pause:
        pumpEvents();
        return std::exchange(pausePresses, 0);
    case InputKind::focusLost:
        pumpEvents();
        return std::exchange(focusLosses, 0);
    case InputKind::cursorX:
        pumpEvents();
        return cursorGameX;
    case InputKind::cursorY:
        pumpEvents();
        return cursorGameY;
    case InputKind::buttonHeld:
        pumpEvents();
        return code >= 1 && code < 4 && buttonsHeld[static_cast<std::size_t>(code)];
    case InputKind::keyHeld:
        pumpEvents();
        if (code == virtualKeyControl && std::exchange(controlAtAPress, false))
            return 1;
        if (code == virtualKeyShift && std::exchange(shiftAtAPress, false))
            return 1;
        return code >= 1 && code < 256 && keysHeld[static_cast<std::size_t>(code)];
    case InputKind::wheelTurned:
        pumpEvents();
        return std::exchange(wheelNotches, 0);
    case InputKind::pressX:
        pumpEvents();
        return code >= 1 && code < 4 ? pressXs[static_cast<std::size_t>(code)] : 0;
    case InputKind::pressY:
        pumpEvents();
        return code >= 1 && code < 4 ? pressYs[static_cast<std::size_t>(code)] : 0;
    }
    return 0;
}
