/*
 * Puts key, pointer and focus requests to the X server over a second connection, then runs device
 * frames until SDL's or the server's state shows the answer, because a synced request has reached
 * the server but not yet SDL. SetUpTestSuite fills the connection and window handles the other
 * fixture methods rely on, so it comes first. The waits give up after a set number of frames, and
 * the fixture asserts on them, so a desktop that never answers fails the test instead of hanging
 * it.
 */
#include "real_desktop.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <chrono>

#include "devices/sdl/precise_clock.h"
#include "devices/sdl/sdl_device.h"
#include "platform/device.h"
#include "platform/platform.h"

Read readFrame() {
    presentFrame(-1);
    Read read;
    // Taken after the present, so time spent presenting stays out of the interval.
    read.from = monotonicNanos();
    read.x = mouseX();
    read.to = monotonicNanos();
    return read;
}

// The condition is asked only after a frame, so one that already holds still costs one frame.
bool framesUntil(const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        readFrame();
        if (done())
            return true;
    }
    return false;
}

bool heldFramesUntil(const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        holdFrame();
        // The position is dropped: the call is made to read the window system's queue.
        mouseX();
        if (done())
            return true;
    }
    return false;
}

int countOver(int frames, const std::function<int()>& read) {
    int count = 0;
    for (int frame = 0; frame < frames; ++frame) {
        readFrame();
        count += read();
    }
    return count;
}

// ---- the desktop ------------------------------------------------------------

void RealDesktop::SetUpTestSuite() {
    // The handles are static: a later suite finds the window open and keeps them.
    if (deviceWindow())
        return;
    windowManager = std::make_unique<FullScreenGranter>();
    useDevice(desktopDevice());
    startPlatform();
    openWindow(gameSide, gameSide, 0, 60, 0);
    SDL_SysWMinfo info;
    // SDL fills the info only if the caller has set its version first.
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(deviceWindow(), &info));
    gameWindow = info.info.x11.window;
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    root = DefaultRootWindow(display);
    // A held key repeats soon and often, so every hold in the tests lasts
    // through repeats, as a player's does.
    XAutoRepeatOn(display);
    // First repeat after 60 ms, then one each 20 ms: a 100 ms hold repeats at 60, 80 and 100.
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, 60, 20);
    XSync(display, False);
}

void RealDesktop::SetUp() {
    focusTheGame();
    steerFrom(gameSide / 2);
    // Answers discarded: asking uses up what an earlier test left, after steerFrom's frames have
    // read the queue.
    pauseHit();
    focusLost();
    mouseButtonHit(leftMouseButton);
}

void RealDesktop::setKey(KeySym key, bool down) {
    KeyCode code = XKeysymToKeycode(display, key);
    ASSERT_NE(code, 0) << "no key for " << XKeysymToString(key);
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XSync(display, False);
}

void RealDesktop::tap(const std::vector<KeySym>& keys) {
    // For {Alt, Return}: Alt down, Return down, Return up, Alt up, with no frame run in between.
    for (KeySym key : keys)
        setKey(key, true);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        setKey(*key, false);
}

void RealDesktop::movePointer(int x) {
    int left = 0, top = 0;
    clientOrigin(left, top);
    XTestFakeMotionEvent(display, DefaultScreen(display), left + x, top + 400, CurrentTime);
    XSync(display, False);
}

void RealDesktop::steerFrom(int x) {
    // The pointer may be there already, which moves nothing: it goes by way
    // of a step aside.
    movePointer(x + 7);
    // For 384 the device must report 391 before the pointer goes back.
    ASSERT_TRUE(framesUntil([&] { return mouseX() == x + 7; }));
    movePointer(x);
    ASSERT_TRUE(framesUntil([&] { return mouseX() == x; }));
}

void RealDesktop::focusTheGame() {
    // The server answers a focus request for an unviewable window with a BadMatch error.
    ASSERT_TRUE(heldFramesUntil(viewable)) << "focus may only go to a viewable window";
    XSetInputFocus(display, gameWindow, RevertToParent, CurrentTime);
    XSync(display, False);
    ASSERT_TRUE(heldFramesUntil([] { return SDL_GetKeyboardFocus() == deviceWindow(); }))
        << "the game's window never took the focus";
}

void RealDesktop::minimiseTheGame() {
    XIconifyWindow(display, gameWindow, DefaultScreen(display));
    XSync(display, False);
    ASSERT_TRUE(heldFramesUntil([] { return !viewable(); })) << "the window manager iconifies";
}

void RealDesktop::restoreTheGame() {
    XMapWindow(display, gameWindow);
    XSync(display, False);
    focusTheGame();
}

void RealDesktop::clientOrigin(int& left, int& top) {
    Window child = 0;
    // Translated to the root, so a frame the manager puts around the window is counted.
    XTranslateCoordinates(display, gameWindow, root, 0, 0, &left, &top, &child);
}

void RealDesktop::realSize(int& width, int& height) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, gameWindow, &attributes);
    width = attributes.width;
    height = attributes.height;
}

bool RealDesktop::viewable() {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, gameWindow, &attributes);
    return attributes.map_state == IsViewable;
}

// ---- another program's window -------------------------------------------------

OtherWindow::OtherWindow(Display* display, int left, int top, int side) : display(display) {
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), left, top,
                                 static_cast<unsigned>(side), static_cast<unsigned>(side), 0, 0,
                                 0x406080);
    // Selected before mapping, or the MapNotify awaited below could be missed.
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    XSync(display, False);
    // Focus may only go to a viewable window: wait for the manager to map it.
    XEvent event;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (XCheckTypedWindowEvent(display, window, MapNotify, &event))
            return;
        SDL_Delay(2);
    }
    // A fatal assertion cannot be used in a constructor.
    ADD_FAILURE() << "the window manager never mapped the other window";
}

OtherWindow::~OtherWindow() {
    XDestroyWindow(display, window);
    XSync(display, False);
}

void OtherWindow::takeFocus() {
    // If this window is destroyed while focused, focus reverts to its parent.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}
