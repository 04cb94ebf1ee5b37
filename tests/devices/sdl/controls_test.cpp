// The desktop device's controls in a real window under Xvfb, read through
// platform.h as the game reads them, a present between frames: real key
// presses through XTest, a virtual gamepad plugged in during play, the
// window losing the focus or minimised under a small window manager, the
// toggles played in a window, and when the window loses its picture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "lib/steering.h"
#include "platform/platform.h"
#include "png_writer.h"
#include "real_desktop.h"
#include "write_bytes.h"

namespace {

// How far a held control moved the position, and for how long it pushed as
// the reads bound it: the push starts at the read that took the press (the
// one before the first that moved: the position advances before the frame's
// events are taken) and ends at the read that took the release, the last
// that moved.
struct Push {
    int pixels = 0;        // the position's change, signed
    double shortest = 0;   // seconds the push lasted at least
    double longest = 0;    // and at most
    std::size_t ended = 0; // index of the last read that moved; 0 when none did
};

Push pushIn(const std::vector<Read>& reads) {
    Push push;
    std::size_t first = 0;
    for (std::size_t i = 1; i < reads.size(); ++i)
        if (reads[i].x != reads[i - 1].x) {
            first = first == 0 ? i : first;
            push.ended = i;
        }
    if (first == 0)
        return push;
    push.pixels = reads.back().x - reads.front().x;
    push.shortest = static_cast<double>(reads[push.ended].from - reads[first - 1].to) / 1e9;
    push.longest = static_cast<double>(reads[push.ended].to - reads[first - 1].from) / 1e9;
    return push;
}

// Pixels a key or d-pad held from rest for `seconds` moves the position.
double keyTravel(double seconds) {
    double toTop = (steerTopSpeed - keySteerStartSpeed) / keySteerAcceleration;
    double speedingUp = std::min(seconds, toTop);
    return keySteerStartSpeed * speedingUp + keySteerAcceleration * speedingUp * speedingUp / 2 +
           steerTopSpeed * std::max(0.0, seconds - toTop);
}

// A held control, pressed with `hold(true)`, let go with `hold(false)`.
using Hold = std::function<void(bool down)>;

struct HeldControl {
    std::vector<Read> reads;  // from the frame before the press to settleFrames after the release
    std::size_t released = 0; // index of the last read before the release
};

HeldControl holdFor(const Hold& hold, double seconds) {
    HeldControl held;
    held.reads.push_back(readFrame());
    hold(true);
    auto until = held.reads[0].to + static_cast<std::int64_t>(seconds * 1e9);
    while (held.reads.back().to < until)
        held.reads.push_back(readFrame());
    hold(false);
    held.released = held.reads.size() - 1;
    for (int frame = 0; frame < settleFrames; ++frame)
        held.reads.push_back(readFrame());
    return held;
}

// A key or the d-pad held: the position went `way` by what the speed-up
// gives over the time it was held, and stopped with the release. Two pixels
// to spare: one for mouseX rounding down, one for a frame shown late and the
// next at once, whose move under a pixel hides the push's first read.
void expectKeySteering(const HeldControl& held, int way) {
    Push push = pushIn(held.reads);
    ASSERT_NE(push.ended, 0U) << "the position never moved";
    EXPECT_EQ(push.pixels > 0 ? 1 : -1, way);
    EXPECT_GE(std::abs(push.pixels), keyTravel(push.shortest) - 2) << push.shortest << " s held";
    EXPECT_LE(std::abs(push.pixels), keyTravel(push.longest) + 2) << push.longest << " s held";
    EXPECT_LE(push.ended, held.released + 2) << "letting go stops it within a frame";
}

Image* whitePixel() {
    static Image* image = nullptr;
    if (!image) {
        std::string path =
            (std::filesystem::temp_directory_path() / "brickfall-controls-white.png").string();
        writeBytes(path, encodeSimplePng(1, 1, {0xFFFFFFFF}, false));
        image = loadImage(path, defaultImageFlags);
    }
    return image;
}

// Over the frames after a press, the clicks and pauses it made: each
// exactly as many as expected, once.
void expectPressesRead(int expectedClicks, int expectedPauses) {
    int clicks = 0, pauses = 0;
    countOver(settleFrames, [&] {
        clicks += mouseButtonHit(leftMouseButton);
        pauses += pauseHit();
        return 0;
    });
    EXPECT_EQ(clicks, expectedClicks);
    EXPECT_EQ(pauses, expectedPauses);
}

} // namespace

// ---- keys -------------------------------------------------------------------

class RealKeys : public RealDesktop {};

TEST_F(RealKeys, HeldSteeringKeysMoveThePositionAtTheirSpeedUntilLetGo) {
    struct Case {
        const char* key;
        KeySym keySym;
        int way;
    };
    const Case cases[] = {
        {"Left", XK_Left, -1}, {"A", XK_a, -1}, {"Right", XK_Right, 1}, {"D", XK_d, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        steerFrom(gameSide / 2);
        // Past the speed-up and through the keyboard's repeats, not to the edge.
        expectKeySteering(holdFor([&](bool down) { setKey(c.keySym, down); }, 0.3), c.way);

        int x = gameSide / 2 + c.way * 250;
        movePointer(x);
        readFrame();
        EXPECT_EQ(mouseX(), x) << "the pointer takes over with the next frame";
        EXPECT_EQ(countOver(settleFrames, [x] { return mouseX() != x; }), 0) << "and keeps it";
    }
}

TEST_F(RealKeys, SpaceAndUpClickAndPAndPausePauseOncePerPress) {
    struct Case {
        const char* key;
        KeySym keySym;
        int clicks, pauses;
    };
    const Case cases[] = {{"Space", XK_space, 1, 0},
                          {"Up", XK_Up, 1, 0},
                          {"P", XK_p, 0, 1},
                          {"Pause", XK_Pause, 0, 1},
                          {"Down", XK_Down, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tap({c.keySym});
        expectPressesRead(c.clicks, c.pauses);
    }
}

int SDLCALL countRepeats(void* repeats, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && event->key.repeat)
        ++*static_cast<int*>(repeats);
    return 1;
}

TEST_F(RealKeys, AHeldSpaceClicksOnceThroughItsRepeats) {
    int repeats = 0;
    SDL_AddEventWatch(countRepeats, &repeats);
    setKey(XK_space, true);
    int clicks = countOver(20, [] { return mouseButtonHit(leftMouseButton); });
    setKey(XK_space, false);
    clicks += countOver(settleFrames, [] { return mouseButtonHit(leftMouseButton); });
    SDL_DelEventWatch(countRepeats, &repeats);
    ASSERT_GE(repeats, 3) << "the keyboard repeated the held key";
    EXPECT_EQ(clicks, 1);
}

// ---- a gamepad ----------------------------------------------------------------

// A game controller as SDL's virtual joystick driver makes one, with every
// button and axis of the game controller API. SDL 2.26 maps a virtual game
// controller from the masks it is given, numbering the buttons and axes
// present in the API's own order (a:b0, b:b1, ..., leftx:a0, ...). The pad
// is driven through that mapping all the same, so a pad SDL did not take as
// a game controller fails here instead of pressing the wrong buttons.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1U << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1U << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "brickfall test pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        EXPECT_TRUE(SDL_IsGameController(index)) << "SDL maps the virtual pad";
        instance = SDL_JoystickGetDeviceInstanceID(index);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // The device opened it (on SDL_CONTROLLERDEVICEADDED).
    bool takenUp() const { return SDL_GameControllerFromInstanceID(instance) != nullptr; }

    void setButton(SDL_GameControllerButton button, bool down) {
        SDL_GameControllerButtonBind bind =
            SDL_GameControllerGetBindForButton(SDL_GameControllerFromInstanceID(instance), button);
        ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_BUTTON);
        SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(instance), bind.value.button,
                                     down ? SDL_PRESSED : SDL_RELEASED);
    }
    // SDL takes the state at the next frame's events: a press and its
    // release between two frames would be no press at all.
    void tapButton(SDL_GameControllerButton button) {
        setButton(button, true);
        readFrame();
        setButton(button, false);
    }
    void tiltLeftStick(Sint16 x) {
        SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForAxis(
            SDL_GameControllerFromInstanceID(instance), SDL_CONTROLLER_AXIS_LEFTX);
        ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_AXIS);
        SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(instance), bind.value.axis, x);
    }
    Hold dpad(SDL_GameControllerButton button) {
        return [this, button](bool down) { setButton(button, down); };
    }

    void unplug() {
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == instance)
                SDL_JoystickDetachVirtual(index);
    }

  private:
    SDL_JoystickID instance = -1;
};

class RealGamepad : public RealDesktop {
  protected:
    // Plugged in during play, and taken up at once: by the next frame.
    void plugIn() {
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(framesUntil([this] { return pad->takenUp(); }, 2));
    }
    void TearDown() override { pad.reset(); }

    std::unique_ptr<VirtualPad> pad;
};

TEST_F(RealGamepad, TheSouthButtonClicksAndStartPauses) {
    struct Case {
        const char* button;
        SDL_GameControllerButton sdlButton;
        int clicks, pauses;
    };
    plugIn();
    const Case cases[] = {{"south", SDL_CONTROLLER_BUTTON_A, 1, 0},
                          {"Start", SDL_CONTROLLER_BUTTON_START, 0, 1},
                          {"east", SDL_CONTROLLER_BUTTON_B, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        pad->tapButton(c.sdlButton);
        expectPressesRead(c.clicks, c.pauses);
    }
}

TEST_F(RealGamepad, TheDpadSteersAsTheKeysDo) {
    struct Case {
        const char* button;
        SDL_GameControllerButton sdlButton;
        int way;
    };
    plugIn();
    const Case cases[] = {{"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1},
                          {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        steerFrom(gameSide / 2);
        expectKeySteering(holdFor(pad->dpad(c.sdlButton), 0.3), c.way);
    }
}

TEST_F(RealGamepad, TheLeftStickSteersAtTheSquareOfItsTiltPastTheDeadZone) {
    struct Case {
        Sint16 x;     // as the pad reports it
        double speed; // pixels per second
    };
    auto speedAt = [](double tilt) {
        double past = (tilt - stickDeadZone) / (1 - stickDeadZone);
        return steerTopSpeed * past * past;
    };
    plugIn();
    const Case cases[] = {
        {32767, steerTopSpeed},
        {-32768, -steerTopSpeed},
        {16384, speedAt(16384 / 32767.0)},
        {-24576, -speedAt(24576 / 32767.0)},
        {8000, 0}, // within the dead zone, either way
        {-8000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        steerFrom(gameSide / 2);
        HeldControl held =
            holdFor([&](bool tilted) { pad->tiltLeftStick(tilted ? c.x : 0); }, 0.25);
        Push push = pushIn(held.reads);
        if (c.speed == 0) {
            EXPECT_EQ(push.ended, 0U) << "a stick within the dead zone does not steer";
            continue;
        }
        ASSERT_NE(push.ended, 0U) << "the stick never steered";
        EXPECT_EQ(push.pixels > 0, c.speed > 0);
        EXPECT_GE(std::abs(push.pixels), std::abs(c.speed) * push.shortest - 2);
        EXPECT_LE(std::abs(push.pixels), std::abs(c.speed) * push.longest + 2);
        EXPECT_LE(push.ended, held.released + 2) << "the stick let go stops it";
    }
}

TEST_F(RealGamepad, APadUnpluggedMidPushSteersNoMore) {
    struct Case {
        const char* pushing;
        std::function<void(VirtualPad&)> push;
    };
    const Case cases[] = {
        {"the stick", [](VirtualPad& pad) { pad.tiltLeftStick(32767); }},
        {"the d-pad",
         [](VirtualPad& pad) { pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pushing);
        steerFrom(100);
        plugIn();
        c.push(*pad);
        ASSERT_TRUE(framesUntil([] { return mouseX() > 110; }));
        pad->unplug();
        readFrame();
        readFrame();
        int x = mouseX();
        EXPECT_EQ(countOver(settleFrames, [x] { return mouseX() != x; }), 0);
        EXPECT_LT(x, gameSide - 1) << "stopped, not run to the edge";
    }
}

TEST_F(RealGamepad, BackPausesInPlayAndQuitsAPauseAndYOpensHelp) {
    plugIn();
    EXPECT_TRUE(gamepadPlugged()) << "the pause sign names the pad's buttons";
    pad->tapButton(SDL_CONTROLLER_BUTTON_BACK);
    expectPressesRead(0, 1);
    gamePausedNow(true);
    pad->tapButton(SDL_CONTROLLER_BUTTON_BACK);
    int escapes = 0;
    countOver(settleFrames, [&] { return escapes += keyHit(virtualKeyEscape); });
    EXPECT_EQ(escapes, 1) << "Back in a pause quits, as Escape does";
    gamePausedNow(false);
    pad->tapButton(SDL_CONTROLLER_BUTTON_Y);
    int helps = 0;
    countOver(settleFrames, [&] { return helps += keyHit(virtualKeyF1); });
    EXPECT_EQ(helps, 1) << "Y is F1";
}

TEST_F(RealGamepad, APadPulledOutPausesTheGameAsALostFocusDoes) {
    plugIn();
    focusLost();
    pad->unplug();
    int losses = 0;
    countOver(settleFrames, [&] { return losses += focusLost(); });
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(gamepadPlugged());
}

// ---- focus ------------------------------------------------------------------------

class RealFocus : public RealDesktop {};

TEST_F(RealFocus, AnotherWindowTakingTheFocusOrMinimisingLosesThePlayerAndTheReturnDoesNot) {
    struct Case {
        const char* how;
        std::function<void()> lose;
        std::function<void()> comeBack;
    };
    std::unique_ptr<OtherWindow> other;
    const Case cases[] = {
        {"another window takes the focus",
         [&] {
             other = std::make_unique<OtherWindow>(display, 900, 100, 64);
             other->takeFocus();
         },
         [&] {
             focusTheGame();
             other.reset();
         }},
        {"the window is minimised", minimiseTheGame, restoreTheGame},
        {"the window is minimised while another window has the focus",
         [&] {
             other = std::make_unique<OtherWindow>(display, 900, 100, 64);
             other->takeFocus();
             ASSERT_TRUE(heldFramesUntil([] { return SDL_GetKeyboardFocus() == nullptr; }));
             focusLost(); // that loss is the first row's
             minimiseTheGame();
         },
         [&] {
             restoreTheGame();
             other.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(countOver(settleFrames, focusLost), 0) << "nothing lost yet";
        c.lose();
        int losses = 0;
        EXPECT_TRUE(framesUntil([&] { return (losses += focusLost()) > 0; }));
        losses += countOver(settleFrames, focusLost);
        EXPECT_GE(losses, 1);
        c.comeBack();
        EXPECT_EQ(countOver(settleFrames, focusLost), 0) << "the focus back is no loss";
    }
}

// The release goes to the other window: the game must not wait for it.
TEST_F(RealFocus, AKeyHeldAsTheFocusLeavesSteersNoMore) {
    steerFrom(100);
    setKey(XK_Right, true);
    bool steered = framesUntil([] { return mouseX() > 110; });
    OtherWindow other(display, 900, 100, 64);
    other.takeFocus();
    bool lost = framesUntil(focusLost);
    setKey(XK_Right, false);
    ASSERT_TRUE(steered);
    ASSERT_TRUE(lost);
    int x = mouseX();
    EXPECT_EQ(countOver(settleFrames, [x] { return mouseX() != x; }), 0);
    focusTheGame();
    EXPECT_EQ(countOver(settleFrames, [x] { return mouseX() != x; }), 0) << "nor when it is back";
}

// ---- toggles in play ----------------------------------------------------------------

class RealToggles : public RealDesktop {
  protected:
    // A game pixel drawn white at (400, 300) is a factor x factor square of
    // white on the screen at origin + factor x (400, 300), black around it.
    static void expectPictureAt(int left, int top, int factor) {
        for (int frame = 0; frame < 3; ++frame) {
            clearScreen();
            drawImage(whitePixel(), 400, 300, 0);
            presentFrame(-1);
            mouseX();
        }
        int x = left + factor * 400 - 1, y = top + factor * 300 - 1, side = factor + 2;
        XImage* shot = XGetImage(display, root, x, y, static_cast<unsigned>(side),
                                 static_cast<unsigned>(side), AllPlanes, ZPixmap);
        ASSERT_NE(shot, nullptr);
        int wrong = 0;
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                bool inside = row > 0 && row <= factor && column > 0 && column <= factor;
                unsigned long pixel = XGetPixel(shot, column, row) & 0xFFFFFF;
                wrong += pixel != (inside ? 0xFFFFFFUL : 0UL);
            }
        XDestroyImage(shot);
        EXPECT_EQ(wrong, 0) << "the pixel at " << left << ", " << top << " at scale " << factor;
    }
};

TEST_F(RealToggles, TheKeysSwitchFullScreenSoundAndScaleAndEachChangeIsToldOnce) {
    int screenWidth = DisplayWidth(display, DefaultScreen(display));
    int screenHeight = DisplayHeight(display, DefaultScreen(display));
    int screenFactor = std::min(screenWidth, screenHeight) / gameSide;
    ASSERT_GE(screenFactor, 2) << "run on a screen of at least 1536 x 1536 (XVFB_SCREEN)";
    ASSERT_LT(std::min(screenWidth, screenHeight), 3 * gameSide) << "and less than 2304";
    // Fitted whole, so that each game pixel in full screen is a square to
    // look for; the full screen that fills the screen is full_screen_test.cpp's.
    choosePresentation(Presentation{.fitWhole = true});

    struct Case {
        const char* keys;
        std::vector<KeySym> chord;
        bool changes; // told by presentationChanged
        Presentation after;
    };
    // One game's worth of changes, in order; scale 3 does not fit the screen.
    const Case cases[] = {
        {"F11", {XK_F11}, true, {1, true, false}},
        {"+ in full screen", {XK_equal}, false, {1, true, false}},
        {"F11 again", {XK_F11}, true, {1, false, false}},
        {"Enter without Alt", {XK_Return}, false, {1, false, false}},
        {"Alt+Enter", {XK_Alt_L, XK_Return}, true, {1, true, false}},
        {"Alt+Enter again", {XK_Alt_L, XK_Return}, true, {1, false, false}},
        {"M", {XK_m}, true, {1, false, true}},
        {"M again", {XK_m}, true, {1, false, false}},
        {"+", {XK_equal}, true, {2, false, false}},
        {"keypad + past what fits", {XK_KP_Add}, false, {2, false, false}},
        {"F11 at scale 2", {XK_F11}, true, {2, true, false}},
        {"F11 back to scale 2", {XK_F11}, true, {2, false, false}},
        {"-", {XK_minus}, true, {1, false, false}},
        {"keypad - below 1", {XK_KP_Subtract}, false, {1, false, false}},
        {"keypad +", {XK_KP_Add}, true, {2, false, false}},
        {"keypad -", {XK_KP_Subtract}, true, {1, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        tap(c.chord);
        Presentation now;
        if (c.changes) {
            ASSERT_TRUE(framesUntil([&] { return presentationChanged(now); }));
            EXPECT_EQ(now.scale, c.after.scale);
            EXPECT_EQ(now.fullScreen, c.after.fullScreen);
            EXPECT_EQ(now.muted, c.after.muted);
        }
        EXPECT_EQ(countOver(settleFrames, [&] { return presentationChanged(now); }), 0)
            << (c.changes ? "told once" : "nothing to tell");

        int width = c.after.fullScreen ? screenWidth : gameSide * c.after.scale;
        int height = c.after.fullScreen ? screenHeight : gameSide * c.after.scale;
        EXPECT_TRUE(framesUntil([&] {
            int realWidth = 0, realHeight = 0;
            realSize(realWidth, realHeight);
            return realWidth == width && realHeight == height;
        })) << "the window becomes "
            << width << " x " << height;
        if (c.after.fullScreen) {
            int shown = gameSide * screenFactor;
            expectPictureAt((screenWidth - shown) / 2,
                            screenHeight - (screenHeight - shown) / 2 - shown, screenFactor);
        } else {
            int left = 0, top = 0;
            clientOrigin(left, top);
            expectPictureAt(left, top, c.after.scale);
        }
    }
}

// ---- the picture --------------------------------------------------------------------

class RealPicture : public RealDesktop {};

TEST_F(RealPicture, ThePictureIsLostWhenUncoveredResizedOrRestoredUntilTheNextPresent) {
    struct Case {
        const char* what;
        std::function<void()> before; // then a present shows the picture
        std::function<void()> lose;
        bool losesIt;
        std::function<void()> after;
    };
    auto resize = [](int side) {
        XResizeWindow(display, gameWindow, static_cast<unsigned>(side),
                      static_cast<unsigned>(side));
        XSync(display, False);
        ASSERT_TRUE(heldFramesUntil([side] {
            int width = 0, height = 0;
            realSize(width, height);
            return width == side && height == side;
        }));
    };
    std::unique_ptr<OtherWindow> cover;
    const Case cases[] = {
        {"nothing but input", [] {},
         [] {
             tap({XK_space});
             movePointer(200);
         },
         false, [] {}},
        {"uncovered", [&] { cover = std::make_unique<OtherWindow>(display, 100, 100, 300); },
         [&] { cover.reset(); }, true, [] {}},
        {"resized from outside", [] {}, [&] { resize(700); }, true, [&] { resize(gameSide); }},
        {"restored after being minimised", minimiseTheGame, restoreTheGame, true, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        readFrame();
        ASSERT_TRUE(pictureKept()) << "the frame just presented";
        c.lose();
        EXPECT_EQ(heldFramesUntil([] { return !pictureKept(); }, 30), c.losesIt);
        holdFrame();
        EXPECT_EQ(pictureKept(), !c.losesIt) << "a held frame shows nothing new";
        readFrame();
        EXPECT_TRUE(pictureKept()) << "the next present shows the picture again";
        c.after();
    }
}
