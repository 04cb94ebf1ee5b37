/*
 * Acts as a minimal window manager on an X connection of its own. The constructor claims the root
 * window's substructure events, which one client at a time may do, and then hands the connection
 * to a thread. That thread polls for events and answers map, configure, full-screen and iconify
 * requests until the destructor raises the stop flag. Grants are counted in an atomic, so another
 * thread can read the number while the loop runs.
 */
#include "full_screen_granter.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <stdexcept>

namespace {

constexpr long netWmStateAdd = 1;

// A global because an Xlib error handler is given no pointer of the caller's own.
bool anotherManager = false;

int noteAnotherManager(Display*, XErrorEvent* error) {
    anotherManager |= error->error_code == BadAccess;
    return 0;
}

// Windows can vanish while a request about them is on its way.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

FullScreenGranter::FullScreenGranter() {
    display = XOpenDisplay(nullptr);
    if (!display)
        throw std::runtime_error("no X display for the window manager");
    state = XInternAtom(display, "_NET_WM_STATE", False);
    fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    changeState = XInternAtom(display, "WM_CHANGE_STATE", False);
    wmStateProperty = XInternAtom(display, "WM_STATE", False);
    // Only one client may redirect the root's children: that is being the manager.
    anotherManager = false;
    // Xlib's default handler would end the process on the BadAccess a second manager gets.
    // Handlers are process-wide, so this one also sees errors from other connections.
    XSetErrorHandler(noteAnotherManager);
    XSelectInput(display, DefaultRootWindow(display),
                 SubstructureRedirectMask | SubstructureNotifyMask);
    // Errors arrive asynchronously; the round trip brings in any refusal before the handler is
    // swapped and the flag read.
    XSync(display, False);
    XSetErrorHandler(ignoreErrors);
    if (anotherManager) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        XCloseDisplay(display);
        throw std::runtime_error("another window manager runs on this display");
    }
    // Started last, since the loop uses the connection and the atoms set above.
    server = std::thread([this] { serve(); });
}

FullScreenGranter::~FullScreenGranter() {
    stopping = true;
    // Joined before the close, as the loop may still be using the connection.
    server.join();
    XCloseDisplay(display); // the root's children are no longer redirected
}

void FullScreenGranter::serve() {
    while (!stopping) {
        // XNextEvent alone would block with no events, and the stop flag would go unseen.
        if (!XPending(display)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            XMapWindow(display, event.xmaprequest.window);
            setWmState(event.xmaprequest.window, NormalState);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = request.x;
            changes.y = request.y;
            changes.width = request.width;
            changes.height = request.height;
            changes.border_width = request.border_width;
            // Only the fields named in value_mask take effect, so the rest can be copied
            // unchecked.
            changes.sibling = request.above;
            changes.stack_mode = request.detail;
            XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask),
                             &changes);
        } else if (event.type == ClientMessage && asksForFullScreen(event.xclient)) {
            grantFullScreen(event.xclient.window);
            ++granted;
        } else if (event.type == ClientMessage && asksToIconify(event.xclient)) {
            // The client sees its window unmapped, as a desktop's minimise does;
            // mapping it again (a MapRequest) restores it.
            XUnmapWindow(display, event.xclient.window);
            setWmState(event.xclient.window, IconicState);
        }
        XFlush(display);
    }
}

void FullScreenGranter::grantFullScreen(Window window) {
    int screen = DefaultScreen(display);
    XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fullScreen), 1);
}

bool FullScreenGranter::asksForFullScreen(const XClientMessageEvent& message) const {
    // One message can name two states, so either slot may hold full screen; requests to remove or
    // toggle it don't match.
    return message.message_type == state && message.format == 32 &&
           message.data.l[0] == netWmStateAdd &&
           (static_cast<Atom>(message.data.l[1]) == fullScreen ||
            static_cast<Atom>(message.data.l[2]) == fullScreen);
}

bool FullScreenGranter::asksToIconify(const XClientMessageEvent& message) const {
    return message.message_type == changeState && message.format == 32 &&
           message.data.l[0] == IconicState;
}

void FullScreenGranter::setWmState(Window window, long wmState) {
    // Xlib takes format 32 data as longs, even where a long has 64 bits.
    const long value[2] = {wmState, None}; // the state, and no icon window
    XChangeProperty(display, window, wmStateProperty, wmStateProperty, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value), 2);
}
