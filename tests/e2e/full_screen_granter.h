// A window manager for the test's X server that only does what a desktop's
// does for a game in full screen: it maps and places windows as they ask, and
// grants a request for full screen (the EWMH _NET_WM_STATE_FULLSCREEN message)
// by making the window cover the screen. Bare Xvfb has no window manager, and
// without one such a request goes unanswered.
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

    Display* display = nullptr;
    Atom state = 0, fullScreen = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> granted{0};
    std::thread server;
};
