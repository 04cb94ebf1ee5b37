// The page's raw input: its mouse, wheel, keys and focus into the one input
// state (platform/input_state.h); touches are web_touch.cpp's, gamepads
// web_gamepad.cpp's. The pointer is followed over the whole
// page, not only the canvas, so steering goes on when the hand overshoots
// the canvas's edge, as a held button captures the pointer on the desktop.
#include <algorithm>
#include <emscripten/html5.h>
#include <utility>

#include "devices/web/web_device.h"
#include "platform/input_state.h"

namespace {

constexpr const char* canvasSelector = "#canvas";

int clicksForPage = 0;
double touchedAtMillis = -1e9;
// Chromium makes up its mouse events within a few hundred milliseconds of
// the touch; a real mouse moved a second after a touch is the player's.
constexpr double madeUpMouseMillis = 1000;

bool madeUpFromATouch() {
    return emscripten_get_now() - touchedAtMillis < madeUpMouseMillis;
}

// clang-format off
// A point of the page in game pixels: the canvas may be shown at any scale.
// The canvas's own size is in the screen's pixels, not the game's.
EM_JS(void, pageToGamePixels, (double clientX, double clientY, int gameSide, int* out), {
    var box = document.getElementById('canvas').getBoundingClientRect();
    HEAP32[out >> 2] = Math.floor((clientX - box.left) * gameSide / box.width);
    HEAP32[(out >> 2) + 1] = Math.floor((clientY - box.top) * gameSide / box.height);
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

struct GamePoint {
    int x, y;
};

GamePoint gamePointOf(const EmscriptenMouseEvent& event) {
    int point[2];
    pageToGamePixels(static_cast<double>(event.clientX), static_cast<double>(event.clientY), 768,
                     point);
    return {point[0], point[1]};
}

EM_BOOL onMotion(int, const EmscriptenMouseEvent* event, void*) {
    if (madeUpFromATouch())
        return EM_FALSE;
    GamePoint point = gamePointOf(*event);
    // As on the desktop: beyond the picture only while a button is held.
    int steerX = event->buttons != 0 ? point.x : std::clamp(point.x, 0, 767);
    pointerMoved(steerX, point.x, point.y);
    return EM_FALSE;
}

EM_BOOL onButtonDown(int, const EmscriptenMouseEvent* event, void*) {
    if (madeUpFromATouch())
        return EM_FALSE;
    openWebAudio(); // a click lets a page make sound
    int button = buttonFor(event->button);
    if (button == 0)
        return EM_FALSE;
    GamePoint point = gamePointOf(*event);
    buttonChanged(button, true, point.x, point.y);
    if (button == leftMouseButton)
        ++clicksForPage;
    return EM_TRUE; // no text selected, no menu
}

EM_BOOL onButtonUp(int, const EmscriptenMouseEvent* event, void*) {
    if (madeUpFromATouch())
        return EM_FALSE;
    GamePoint point = gamePointOf(*event);
    buttonChanged(buttonFor(event->button), false, point.x, point.y);
    return EM_FALSE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* event, void*) {
    wheelTurnedBy(event->deltaY < 0 ? 1 : event->deltaY > 0 ? -1 : 0);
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
    Control own = keyChanged(
        key, down, KeyModifiers{.alt = event->altKey != 0, .shift = event->shiftKey != 0});
    if (own != Control::none)
        pressWebControl(own);
    // Space and the arrows would scroll the page; F11 is the browser's.
    return forTheGame && control != Control::fullScreen ? EM_TRUE : EM_FALSE;
}

// The player went to another tab or window, or came back: the game pauses,
// as on the desktop, and forgets what was held either way.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    playerLeft();
    return EM_FALSE;
}

EM_BOOL onFocus(int, const EmscriptenFocusEvent*, void*) {
    playerReturned();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden)
        playerLeft();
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
    emscripten_set_focus_callback(window, nullptr, EM_TRUE, onFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    startWebTouch();
}

void clickForPage() {
    ++clicksForPage;
}

void touchedNow() {
    touchedAtMillis = emscripten_get_now();
}

int canvasClicks() {
    return std::exchange(clicksForPage, 0);
}

std::int64_t readWebInput(InputKind kind, int code) {
    // The keys moved the position at the speed they were held at since the
    // last reading.
    if (kind == InputKind::steeringX)
        moveSteeringUntil(nowNanos(), 768);
    return readInputState(kind, code);
}
