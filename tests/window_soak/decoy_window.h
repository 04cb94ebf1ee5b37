// A small window of the driver's own, away from the game's, that takes the
// keyboard focus from the game and hands it back, as switching to another
// program and back does. With no window manager, XSetInputFocus is the switch.
#pragma once

#include <X11/Xlib.h>

class DecoyWindow {
  public:
    DecoyWindow(); // throws std::runtime_error with no X display
    ~DecoyWindow();
    DecoyWindow(const DecoyWindow&) = delete;
    DecoyWindow& operator=(const DecoyWindow&) = delete;

    void takeFocus();
    void giveFocusTo(Window window);
    bool holdsFocus() const { return focused; }

  private:
    Display* display = nullptr;
    Window window = 0;
    bool focused = false;
};
