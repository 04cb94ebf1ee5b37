// The real desktop the controls tests play on: a small window manager, the
// desktop device's window opened through platform.h as the game opens it,
// and an X connection of the test's own that presses keys, moves the
// pointer and opens other programs' windows.
#pragma once

// Before Xlib, whose None macro would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "full_screen_granter.h"

constexpr int gameSide = 768;
constexpr int framesToWait = 120; // two seconds of frames for the window system to answer
constexpr int settleFrames = 12;  // frames in which nothing more may happen

// One frame as the game plays it: the present, then the position, the first
// input read of the frame (which advances the keys' and the stick's steering).
struct Read {
    std::int64_t from = 0; // nanoseconds: the device read its clock between these two
    std::int64_t to = 0;
    int x = 0; // what mouseX said
};
Read readFrame();

// Frames as the game plays them until `done` holds; false after `frames`.
bool framesUntil(const std::function<bool()>& done, int frames = framesToWait);
// The same with frames held, as while paused: nothing is presented, so a
// picture the window lost stays lost.
bool heldFramesUntil(const std::function<bool()>& done, int frames = framesToWait);
// The sum of `read` over `frames` frames.
int countOver(int frames, const std::function<int()>& read);

// Opened once for every test of the program: SDL has one window. Each test
// starts with the game's window focused, at scale 1, the steering position
// in the middle and no presses waiting.
class RealDesktop : public ::testing::Test {
  protected:
    static inline std::unique_ptr<FullScreenGranter> windowManager;
    static inline Display* display = nullptr; // the test's own connection
    static inline Window gameWindow = 0;
    static inline Window root = 0;

    static void SetUpTestSuite();
    void SetUp() override;

    static void setKey(KeySym key, bool down);
    // Keys pressed in order and let go in reverse, as fingers play a chord.
    static void tap(const std::vector<KeySym>& keys);

    // The pointer over the client area at game x `x` (the window at scale 1).
    static void movePointer(int x);
    // The steering position set by the pointer to `x`.
    static void steerFrom(int x);

    static void focusTheGame();
    // Minimised through the window manager, and brought back as from a task bar.
    static void minimiseTheGame();
    static void restoreTheGame();

    static void clientOrigin(int& left, int& top); // screen pixels
    static void realSize(int& width, int& height); // the window's, as the X server has it
    static bool viewable();
};

// Another program's window: mapped through the window manager, it can cover
// the game's and take the focus from it.
class OtherWindow {
  public:
    OtherWindow(Display* display, int left, int top, int side);
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    void takeFocus();

  private:
    Display* display;
    Window window = 0;
};
