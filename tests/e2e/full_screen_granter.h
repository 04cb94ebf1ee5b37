// A window manager for the test's X server that does only what a desktop's
// does for a game: it maps and places windows as they ask, grants a request
// for full screen (the EWMH _NET_WM_STATE_FULLSCREEN message) by making the
// window cover the screen, and minimises a window that asks (the ICCCM
// WM_CHANGE_STATE message XIconifyWindow sends) by unmapping it. Bare Xvfb
// has no window manager, and without one such requests go unanswered.
#pragma once

#include <X11/Xlib.h>
#include <atomic>
#include <thread>

class FullScreenGranter {
  public:
    FullScreenGranter(); // throws std::runtime_error with no X display or another manager
    ~FullScreenGranter();
    FullScreenGranter(const FullScreenGranter&) = delete;
    FullScreenGranter& operator=(const FullScreenGranter&) = delete;

    int grants() const { return granted; } // full-screen requests answered so far

  private:
    void serve(); // on its own thread, the one user of `display` once started
    void grantFullScreen(Window window);
    bool asksForFullScreen(const XClientMessageEvent& message) const;
    bool asksToIconify(const XClientMessageEvent& message) const;
    void setWmState(Window window, long wmState); // ICCCM's NormalState or IconicState

    Display* display = nullptr;
    Atom state = 0, fullScreen = 0;
    Atom changeState = 0, wmStateProperty = 0; // WM_CHANGE_STATE, WM_STATE
    std::atomic<bool> stopping{false};
    std::atomic<int> granted{0};
    std::thread server;
};
