// The desktop's raw input: SDL's events into the one input state
// (platform/input_state.h), and the window events that lose the picture.
#include <SDL.h>

#include "devices/sdl/precise_clock.h"
#include "devices/sdl/sdl_device.h"
#include "platform/input_state.h"
#include "platform/platform.h"

namespace {

int lastMouseX = 0;           // client pixels, unclamped: where the pointer steers to
bool systemQueueRead = false; // since the last present
bool pictureLost = false;     // the window must be drawn again (holdFrame)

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
    lastEventWasCrossing = event.state == 0 && onTheBorder(event.x, event.y);
    pointerMoved(lastMouseX, gamePixelX(event.x, false), gamePixelY(event.y));
}

void handleWindowEvent(const SDL_WindowEvent& event, bool followsCrossing) {
    switch (event.event) {
    case SDL_WINDOWEVENT_LEAVE:
        if (followsCrossing) {
            lastMouseX = xBeforeCrossing;
            pointerMoved(lastMouseX, inputState.cursorX, inputState.cursorY);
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
        playerLeft(); // switching to another program pauses
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        playerReturned();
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
    KeyModifiers modifiers{.alt = (event.keysym.mod & KMOD_ALT) != 0,
                           .control = (event.keysym.mod & KMOD_CTRL) != 0,
                           .shift = (event.keysym.mod & KMOD_SHIFT) != 0};
    Control own = keyChanged(virtualKeyFor(event.keysym.sym), event.type == SDL_KEYDOWN, modifiers);
    if (own != Control::none)
        changePresentation(own);
}

} // namespace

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
        moveSteeringUntil(monotonicNanos(), pictureWidthInGamePixels());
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
        case SDL_MOUSEBUTTONUP:
            buttonChanged(buttonFor(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                          gamePixelX(event.button.x, false), gamePixelY(event.button.y));
            break;
        case SDL_TEXTINPUT: // what the keys typed, in order, as the layout and Shift made it
            textTyped(event.text.text);
            break;
        case SDL_MOUSEWHEEL:
            wheelTurnedBy(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                          : event.wheel.y);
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
    if (kind == InputKind::clock)
        return static_cast<std::int32_t>(SDL_GetTicks());
    pumpEvents();
    return readInputState(kind, code);
}
