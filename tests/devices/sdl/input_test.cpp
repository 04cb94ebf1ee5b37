// Input counters fed with real SDL events under SDL's dummy video driver.
#include <gtest/gtest.h>

#include "devices/sdl/sdl_device.h"
#include "platform/device.h"
#include "platform/input_state.h"
#include "platform/platform.h"

namespace {

// Pushes hand-made SDL events onto SDL's own queue and checks what the platform's input readers
// then report. The suite selects the desktop device and starts SDL video once for all its tests.
// The tests pump nothing between pushing and reading, so a read has to take in the queued events
// itself. The counters and the queue are shared between tests, so each test starts by emptying
// both.
class DeviceInput : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        useDevice(desktopDevice());
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }
    // The order matters: events still queued from SDL's start or an earlier test are pumped first,
    // so that the reset wipes their counts too.
    void SetUp() override {
        pumpEvents();
        resetInputState();
    }

    static void key(SDL_Keycode code, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.repeat = repeat ? 1 : 0;
        event.key.state = SDL_PRESSED;
        SDL_PushEvent(&event);
    }
    static void button(Uint8 sdlButton) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = sdlButton;
        event.button.state = SDL_PRESSED;
        SDL_PushEvent(&event);
    }
    static void motion(int x) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        SDL_PushEvent(&event);
    }
    static void windowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        SDL_PushEvent(&event);
    }
};

} // namespace

TEST_F(DeviceInput, APressCountsOnceAndAReadClearsIt) {
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE);
    EXPECT_EQ(keyHit(27), 2);
    EXPECT_EQ(keyHit(27), 0);

    key(SDLK_ESCAPE);
    // One press and five repeats must read as 1, not 6.
    for (int i = 0; i < 5; ++i)
        key(SDLK_ESCAPE, true); // held: the system repeats it
    EXPECT_EQ(keyHit(27), 1);

    // SDL's code for this key is 97, the lower-case letter; it is counted under 65, the capital.
    key(SDLK_a);
    EXPECT_EQ(keyHit(27), 0) << "another key is not Escape";
    EXPECT_EQ(keyHit('A'), 1);
}

TEST_F(DeviceInput, ButtonsAreOneLeftTwoRightThreeMiddle) {
    button(SDL_BUTTON_LEFT);
    button(SDL_BUTTON_LEFT);
    // SDL numbers the middle button 2 and the right one 3, so the device has to swap them.
    button(SDL_BUTTON_RIGHT);
    button(SDL_BUTTON_MIDDLE);
    EXPECT_EQ(mouseButtonHit(1), 2);
    EXPECT_EQ(mouseButtonHit(2), 1);
    EXPECT_EQ(mouseButtonHit(3), 1);
    EXPECT_EQ(mouseButtonHit(1), 0);
}

TEST_F(DeviceInput, MouseXIsTheLastMotionUnclamped) {
    motion(100);
    motion(-40);
    EXPECT_EQ(mouseX(), -40);
    motion(900);
    EXPECT_EQ(mouseX(), 900);
    EXPECT_EQ(mouseX(), 900) << "kept until the next motion";
}

TEST_F(DeviceInput, AChangeOfFocusClearsEveryCounter) {
    button(SDL_BUTTON_LEFT);
    key(SDLK_ESCAPE);
    // All four events wait in the queue until the read below, which must handle them in order for
    // the earlier presses to be dropped.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(mouseButtonHit(1), 0);
    EXPECT_EQ(keyHit(27), 0);
    button(SDL_BUTTON_LEFT);
    EXPECT_EQ(mouseButtonHit(1), 1) << "presses after the switch count";
}

TEST_F(DeviceInput, CloseRequestsAreNotInput) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    key(SDLK_ESCAPE);
    EXPECT_EQ(keyHit(27), 1);
}

// Calls the mapping directly, so it needs no fixture or event queue; a key without a code gives 0.
TEST(VirtualKeys, SdlKeysMapToWindowsCodes) {
    struct Case {
        SDL_Keycode key;
        int code;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, 27}, {SDLK_a, 65},     {SDLK_z, 90},      {SDLK_0, 48},
        {SDLK_9, 57},      {SDLK_SPACE, 32}, {SDLK_RETURN, 13}, {SDLK_LEFT, 37},
        {SDLK_DOWN, 40},   {SDLK_F1, 112},   {SDLK_F12, 123},   {SDLK_LSHIFT, 16},
        {SDLK_KP_0, 96},   {SDLK_KP_9, 105}, {SDLK_COMMA, 188}, {SDLK_UNKNOWN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyFor(c.key), c.code) << SDL_GetKeyName(c.key);
}
