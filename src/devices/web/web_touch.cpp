// The page's touch screen: fingers anywhere on the play area, or below it,
// steer and tap (lib/touch_gestures.h says what each does); the page's pause
// control pauses. A touch on the page's own controls (its links, its
// buttons, the bar with the hint) is left to the page.
#include <emscripten.h>

#include "devices/web/web_device.h"
#include "lib/touch_gestures.h"
#include "platform/input_state.h"

namespace {

TouchGestures touches;

// clang-format off
// The listeners, on the page's play area (#play, or the canvas on a page
// without one). Every touch the game takes is kept from the browser: no
// scrolling, zooming or pull-to-refresh, and none of the mouse events a
// browser makes up from a tap, which would put the paddle under the finger.
EM_JS(void, listenToTouches, (), {
    var area = document.getElementById('play') || document.getElementById('canvas');
    var canvas = document.getElementById('canvas');
    var pagesOwn = function(target) {
        return target && target.closest && target.closest('a, button, summary, input, #bar');
    };
    var each = function(handle) {
        return function(event) {
            if (pagesOwn(event.target))
                return;
            event.preventDefault();
            var gamePixelsPerPixel = canvas.width === 0 ? 1
                : 768 / Math.max(1, canvas.getBoundingClientRect().width);
            for (var i = 0; i < event.changedTouches.length; ++i) {
                var touch = event.changedTouches[i];
                handle(touch.identifier, touch.clientX, touch.clientY, event.timeStamp,
                    gamePixelsPerPixel);
            }
        };
    };
    var options = { passive: false };
    area.addEventListener('touchstart', each(_webFingerDown), options);
    area.addEventListener('touchmove', each(_webFingerMoved), options);
    area.addEventListener('touchend', each(_webFingerUp), options);
    area.addEventListener('touchcancel', function() { _webFingersCancelled(); }, options);
    // Every touch, the page's own too, so that the mouse events a browser
    // makes up from a tap on the page's controls are known for what they are.
    ['touchstart', 'touchend'].forEach(function(kind) {
        window.addEventListener(kind, function() { _webTouched(); }, { passive: true, capture: true });
    });
    var pause = document.getElementById('pause');
    if (pause)
        pause.addEventListener('click', function() { _webPauseControl(); });
});
// clang-format on

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void webTouched() {
    touchedNow();
}

EMSCRIPTEN_KEEPALIVE void webFingerDown(int id, double x, double y, double millis, double) {
    fingerDown(touches, id, x, y, millis);
}

EMSCRIPTEN_KEEPALIVE void webFingerMoved(int id, double x, double y, double,
                                         double gamePixelsPerPixel) {
    double slid = fingerMoved(touches, id, x, y, gamePixelsPerPixel);
    if (slid != 0)
        fingerSlid(slid, 768);
}

EMSCRIPTEN_KEEPALIVE void webFingerUp(int id, double x, double y, double millis, double) {
    openWebAudio(); // a touch's end lets a page make sound
    if (!fingerUp(touches, id, x, y, millis))
        return;
    controlPressed(Control::leftButton);
    clickForPage(); // after the game is over, a tap plays again
}

EMSCRIPTEN_KEEPALIVE void webFingersCancelled() {
    fingersCancelled(touches);
}

EMSCRIPTEN_KEEPALIVE void webPauseControl() {
    openWebAudio();
    controlPressed(Control::pause);
}

} // extern "C"

void startWebTouch() {
    listenToTouches();
}
