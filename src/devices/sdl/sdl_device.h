// Shared between the SDL files of the desktop device; nothing outside
// src/devices/sdl includes it, except the device's own tests and the
// benchmarks of real drawing and sound. The device itself is
// desktopDevice() (device.h).
#pragma once

#include <SDL.h>
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/device.h"

// The Device's operations (device.h), one file each: window, drawing, sound, input.
void openDesktopWindow(int width, int height, int depth, int hertz);
void setDesktopWindowTitle(const std::string& title);
void hideDesktopPointer();
void showDesktopPointer();
void presentDesktopFrame();
void dimDesktopScreen();
void holdDesktopFrame();
bool desktopPictureKept();
void chooseDesktopPresentation(const Presentation& presentation);
bool desktopPresentationChanged(Presentation& now);
void prepareDesktopDrawing();
void drawDesktopImage(const Image* image, float x, float y, int frame);
Channel cueDesktopSound(Sound* sound, Channel channel);
Channel playDesktopSound(Sound* sound, Channel channel);
std::int64_t readDesktopInput(InputKind kind, int code);

SDL_Window* deviceWindow();

// Connects to the display, once; a display that shows nothing ends the program.
void startVideo();
// Every waiting window-system message into the counters. The system's queue
// is read once per frame (the first input call after a present); events
// already in SDL's own queue are taken at every call.
void pumpEvents();
void startInputFrame();             // by presentFrame, and when the window opens
int virtualKeyFor(SDL_Keycode key); // 0 for keys without a code
// The window lost its picture and must be drawn again (sdl_input.cpp, from
// the window's events), until the next present shows one.
void losePicture();
void pictureShown();
// Gamepads (sdl_gamepad.cpp): the subsystem started, pads taken up as they
// are plugged in, their buttons and stick turned into controls.
void startGamepads();
void handleGamepadEvent(const SDL_Event& event);
// As chosen, then changed in play by F11 or Alt+Enter, M, + and - (sdl_presentation.cpp).
const Presentation& desktopPresentation();
// As the window opens: a kept scale the screen has no room for comes down.
void fitScaleToScreen(int usableWidth, int usableHeight, int gameWidth, int gameHeight);
void changePresentation(Control control);
// The window's side in full screen or at another scale (sdl_window.cpp).
void showFullScreen(bool fullScreen);
bool showAtScale(int scale); // false when the desktop has no room for it
int windowGameWidth();       // the game's own width in pixels, as the window opened
// A note after the game's title ("" for none), kept until it is changed.
void noteInWindowTitle(const std::string& note);
// Silence from the sound device, the sounds going on unheard (sdl_audio.cpp).
void silenceSound(bool silent);
bool soundCanBeHeard(); // false after muteSound: there is no sound device to unmute
// The offscreen picture (sdl_picture.cpp): made as the window opens, put on
// the screen at the largest whole scale that fits by every present.
void openPicture(int width, int height);
void showPicture();
// When the window's size changes (a full-screen request granted late, a
// move to another screen): the picture is placed again.
void refitPicture();
// A pointer x in window coordinates as a game pixel; kept on the picture
// (0 to its width - 1) when asked, else unclamped.
int gamePixelX(int windowX, bool keepOnPicture);
// The same for a pointer y, unclamped (the level editor points in two dimensions).
int gamePixelY(int windowY);
int pictureWidthInGamePixels();
// Frames are drawn at the game's own size: into the window that is exactly
// that size, or into the offscreen picture; and into the window itself.
bool frameAtGameSize();
bool framesDrawnIntoWindow();
// Drawing only what changed (sdl_changed_parts.cpp, over
// devices/gl/changed_parts.h): the device's clear, draw and dim write the
// frame's drawings down; the present draws the parts that differ from the
// frame the target holds, `windowKept` false drawing it all, and gives the
// bounds of what was drawn, in game pixels from the top left (empty when
// nothing changed).
struct PixelRect;
PixelRect drawDesktopChangedParts(bool windowKept);
// Showing a frame by copying the changed part of the back buffer to the
// window, where the window system offers it (sdl_partial_present.cpp):
// the back buffer then keeps every frame's pixels, as it is never swapped.
void startPartialPresent(); // once the context is current
bool partialPresentAvailable();
void presentPart(const PixelRect& part, int windowHeight); // the game's height
// Full screen's sharp bilinear scaling (sdl_sharp_filter.cpp): the picture's
// texture drawn at a fractional scale in one pass, as if scaled by
// `wholeFactor` with nearest filtering first and then linearly; positions in
// drawable pixels from the bottom left. Unavailable without shaders.
struct SharpPicture {
    unsigned texture = 0; // linear filtering, clamped at its edges
    int width = 0, height = 0;
    int wholeFactor = 1;
    int x = 0, y = 0, shownWidth = 0, shownHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
};
bool sharpFilterAvailable();
void drawSharpPicture(const SharpPicture& picture);
void openAudioDevice(); // silent when there is none; closes one an earlier start opened
void closeAudioDevice();
int audioDeviceBufferFrames(); // 0 without a device
