// mouseX with real pointer motion: XTest moves the X server's pointer over and
// out of the device's own window, so SDL's handling of the crossing (which a
// pushed SDL event never goes through) is part of what is tested.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <functional>

#include "devices/sdl/sdl_device.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

constexpr int clientLeft = 32; // where the window puts its client area on the desktop
constexpr int clientTop = 32;
constexpr int pointerY = 400; // client pixels, inside
constexpr int framesToWait = 60;

class RealPointer : public ::testing::Test {
  protected:
    static inline Display* display = nullptr;

    static void SetUpTestSuite() {
        if (!deviceWindow()) {
            useDevice(desktopDevice());
            startPlatform();
            openWindow(768, 768, 0, 60, 0);
        }
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    static void TearDownTestSuite() {
        XTestFakeButtonEvent(display, 1, False, 0); // a failed drag leaves no button held
        XCloseDisplay(display);
    }

    // The X server's pointer to client (x, y); off the screen it stops at the edge.
    static void movePointer(int x, int y) {
        XTestFakeMotionEvent(display, DefaultScreen(display), clientLeft + x, clientTop + y, 0);
        XSync(display, False);
    }
    static void setLeftButton(bool down) {
        XTestFakeButtonEvent(display, 1, down ? True : False, 0);
        XSync(display, False);
    }

    // Frames of the real device, each reading the window system's queue as the
    // game does, until `done` holds; false after a second of frames.
    static bool framesUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < framesToWait; ++frame) {
            presentFrame(-1);
            mouseX();
            if (done())
                return true;
        }
        return false;
    }
    static bool pointerOutside() { return SDL_GetMouseFocus() != deviceWindow(); }
    static bool leftButtonHeld() {
        return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK);
    }
};

} // namespace

TEST_F(RealPointer, LeavingWithNoButtonHeldKeepsTheLastPositionInside) {
    struct Case {
        const char* way;
        int outsideX, outsideY;
    };
    const Case cases[] = {
        {"out through the right edge", 900, pointerY},
        {"out through the left edge, to the screen's edge", -100, pointerY},
        {"out through the bottom, further left", 200, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        movePointer(700, pointerY);
        ASSERT_TRUE(framesUntil([] { return mouseX() == 700; })) << "motion inside is reported";
        movePointer(c.outsideX, c.outsideY);
        ASSERT_TRUE(framesUntil(pointerOutside)) << "the window saw the pointer go";
        EXPECT_EQ(mouseX(), 700);
    }
}

TEST_F(RealPointer, ADragOutOfTheWindowIsReportedUnclampedAndKeptAfterTheRelease) {
    movePointer(650, pointerY);
    ASSERT_TRUE(framesUntil([] { return mouseX() == 650; }));
    setLeftButton(true);
    ASSERT_TRUE(framesUntil(leftButtonHeld));

    movePointer(900, pointerY);
    EXPECT_TRUE(framesUntil([] { return mouseX() == 900; })) << "beyond the right edge";
    movePointer(-100, pointerY); // the screen stops the pointer at its own left edge
    EXPECT_TRUE(framesUntil([] { return mouseX() == -clientLeft; })) << "beyond the left edge";

    setLeftButton(false);
    ASSERT_TRUE(framesUntil([] { return !leftButtonHeld() && pointerOutside(); }));
    EXPECT_EQ(mouseX(), -clientLeft) << "the last movement reported was the drag's";
}
