// The page's mouse and keys into the counters the game reads: presses counted
// once, read and cleared; the steering position the pointer and keys move.
// The pointer is followed over the whole page, not only the canvas, so
// steering goes on when the hand overshoots the canvas's edge, as a held
// button captures the pointer on the desktop.
#include <algorithm>
#include <array>
#include <emscripten/html5.h>
#include <utility>

#include "devices/web/web_device.h"
#include "lib/steering.h"

namespace {

constexpr const char* canvasSelector = "#canvas";

std::array<int, 256> keyPresses{};  // by virtual-key code
std::array<int, 4> buttonPresses{}; // 1 left, 2 right, 3 middle
std::array<bool, 4> buttonsHeld{};
std::array<bool, 256> keysHeld{};
std::array<int, 4> pressXs{}, pressYs{}; // where each button was last pressed, game pixels
int pausePresses = 0;
int focusLosses = 0;
int wheelNotches = 0;
int clicksForPage = 0;
int cursorGameX = 0, cursorGameY = 0; // unclamped

Steering steering;
std::int64_t lastSteerNanos = 0;

// clang-format off
// A point of the page in game pixels: the canvas may be shown at any scale.
EM_JS(void, pageToGamePixels, (double clientX, double clientY, int* out), {
    var canvas = document.getElementById('canvas');
    var box = canvas.getBoundingClientRect();
    HEAP32[out >> 2] = Math.floor((clientX - box.left) * canvas.width / box.width);
    HEAP32[(out >> 2) + 1] = Math.floor((clientY - box.top) * canvas.height / box.height);
});
// clang-format on

int buttonFor(unsigned short domButton) {
    switch (domButton) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 0;
    }
}

void forgetWhatWasHeld() {
    keyPresses.fill(0);
    buttonPresses.fill(0);
    pausePresses = 0;
    wheelNotches = 0;
    buttonsHeld.fill(false);
    keysHeld.fill(false);
    releaseSteeringKeys(steering);
}

EM_BOOL onMotion(int, const EmscriptenMouseEvent* event, void*) {
    int point[2];
    pageToGamePixels(static_cast<double>(event->clientX), static_cast<double>(event->clientY),
                     point);
    cursorGameX = point[0];
    cursorGameY = point[1];
    // As on the desktop: beyond the picture only while a button is held.
    int x = event->buttons != 0 ? point[0] : std::clamp(point[0], 0, 767);
    steerToPointer(steering, x);
    return EM_FALSE;
}

EM_BOOL onButtonDown(int, const EmscriptenMouseEvent* event, void*) {
    openWebAudio(); // a click lets a page make sound
    int button = buttonFor(event->button);
    if (button == 0)
        return EM_FALSE;
    auto index = static_cast<std::size_t>(button);
    ++buttonPresses[index];
    buttonsHeld[index] = true;
    int point[2];
    pageToGamePixels(static_cast<double>(event->clientX), static_cast<double>(event->clientY),
                     point);
    pressXs[index] = point[0];
    pressYs[index] = point[1];
    if (button == leftMouseButton)
        ++clicksForPage;
    return EM_TRUE; // no text selected, no menu
}

EM_BOOL onButtonUp(int, const EmscriptenMouseEvent* event, void*) {
    if (int button = buttonFor(event->button))
        buttonsHeld[static_cast<std::size_t>(button)] = false;
    return EM_FALSE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* event, void*) {
    wheelNotches += event->deltaY < 0 ? 1 : event->deltaY > 0 ? -1 : 0;
    return EM_TRUE;
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
    // The DOM's key codes are the Windows virtual-key codes the game reads,
    // but for = and - in Firefox.
    int key = static_cast<int>(event->keyCode);
    if (key == 61)
        key = 0xBB;
    if (key == 173)
        key = 0xBD;
    if (key <= 0 || key > 255)
        return EM_FALSE;
    bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down)
        openWebAudio();
    Control control = controlForKey(key, event->altKey);
    bool forTheGame = control != Control::none || key == virtualKeyEscape;
    if (event->ctrlKey || event->metaKey)
        return EM_FALSE; // the browser's own: Ctrl+R, Ctrl+W, Ctrl++
    if (event->repeat)
        return forTheGame ? EM_TRUE : EM_FALSE;
    auto index = static_cast<std::size_t>(key);
    if (down)
        ++keyPresses[index];
    keysHeld[index] = down;
    if (control == Control::steerLeft || control == Control::steerRight) {
        holdSteeringKey(steering, control == Control::steerLeft ? -1 : 1, down);
    } else if (down && control == Control::leftButton) {
        ++buttonPresses[leftMouseButton];
    } else if (down && control == Control::pause) {
        ++pausePresses;
    } else if (down) {
        pressWebControl(control);
    }
    // Space and the arrows would scroll the page; F11 is the browser's.
    return forTheGame && control != Control::fullScreen ? EM_TRUE : EM_FALSE;
}

// The player went to another tab or window: the game pauses, as on the desktop.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    forgetWhatWasHeld();
    ++focusLosses;
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        forgetWhatWasHeld();
        ++focusLosses;
    }
    return EM_FALSE;
}

} // namespace

void startWebInput() {
    auto* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, onMotion);
    emscripten_set_mousedown_callback(canvasSelector, nullptr, EM_TRUE, onButtonDown);
    emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, onButtonUp);
    emscripten_set_wheel_callback(canvasSelector, nullptr, EM_TRUE, onWheel);
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, onKey);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, onBlur);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
}

int canvasClicks() {
    return std::exchange(clicksForPage, 0);
}

std::int64_t readWebInput(InputKind kind, int code) {
    auto held = [](const auto& table, int at) {
        return at >= 1 && at < static_cast<int>(table.size()) &&
               table[static_cast<std::size_t>(at)];
    };
    switch (kind) {
    case InputKind::clock: // the device's own (web_device.cpp)
        return 0;
    case InputKind::pointerX: {
        // The keys moved the position at the speed they were held at since
        // the last reading.
        std::int64_t now = nowNanos();
        if (lastSteerNanos != 0)
            advanceSteering(steering, static_cast<double>(now - lastSteerNanos) / 1e9, 768);
        lastSteerNanos = now;
        return steeringX(steering);
    }
    case InputKind::button:
        return takePresses(buttonPresses, code);
    case InputKind::key:
        return takePresses(keyPresses, code);
    case InputKind::pause:
        return std::exchange(pausePresses, 0);
    case InputKind::focusLost:
        return std::exchange(focusLosses, 0);
    case InputKind::cursorX:
        return cursorGameX;
    case InputKind::cursorY:
        return cursorGameY;
    case InputKind::buttonHeld:
        return held(buttonsHeld, code);
    case InputKind::keyHeld:
        return held(keysHeld, code);
    case InputKind::wheelTurned:
        return std::exchange(wheelNotches, 0);
    case InputKind::pressX:
        return code >= 1 && code < 4 ? pressXs[static_cast<std::size_t>(code)] : 0;
    case InputKind::pressY:
        return code >= 1 && code < 4 ? pressYs[static_cast<std::size_t>(code)] : 0;
    }
    return 0;
}
