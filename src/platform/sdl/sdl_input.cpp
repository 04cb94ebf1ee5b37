// Input counters fed by SDL events: presses counted once, read and cleared.
#include <array>

#include "platform.h"
#include "sdl_device.h"

namespace {

std::array<int, 256> keyPresses{};  // by virtual-key code
std::array<int, 4> buttonPresses{}; // 1 left, 2 right, 3 middle
int lastMouseX = 0;                 // client pixels, unclamped
bool systemQueueRead = false;       // since the last present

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
}

void handleWindowEvent(const SDL_WindowEvent& event, bool followsCrossing) {
    if (event.event == SDL_WINDOWEVENT_LEAVE && followsCrossing)
        lastMouseX = xBeforeCrossing;
    if (event.event == SDL_WINDOWEVENT_RESIZED)
        refitPicture();
    // Switching to another program and back forgets what was pressed.
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST)
        resetInputCounters();
    // SDL_WINDOWEVENT_CLOSE is left unanswered: the close box does nothing.
}

} // namespace

void resetInputCounters() {
    keyPresses.fill(0);
    buttonPresses.fill(0);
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
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        bool followsCrossing = lastEventWasCrossing; // SDL queues the two together
        lastEventWasCrossing = false;
        switch (event.type) {
        case SDL_KEYDOWN:
            if (!event.key.repeat) {
                int key = virtualKeyFor(event.key.keysym.sym);
                if (key > 0)
                    ++keyPresses[static_cast<std::size_t>(key)];
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (int button = buttonFor(event.button.button))
                ++buttonPresses[static_cast<std::size_t>(button)];
            break;
        case SDL_MOUSEMOTION:
            handleMotion(event.motion);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window, followsCrossing);
            break;
        default: // SDL_QUIT included: the game is not told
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
        return lastMouseX;
    case InputKind::button:
        pumpEvents();
        return takePresses(buttonPresses, code);
    case InputKind::key:
        pumpEvents();
        return takePresses(keyPresses, code);
    }
    return 0;
}
