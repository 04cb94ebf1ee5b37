// Shared between the files of the browser device; nothing else in src/
// includes it but the browser program (src/program/web_main.cpp), which runs
// the frames when the browser asks for them. The device itself is webDevice().
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/device.h"

struct Mixer;

// The browser's device: a WebGL canvas, the page's mouse and keys, Web Audio
// through OpenAL, performance.now(), and the files preloaded at /resources.
const Device& webDevice();

// The game ended inside a frame (the last life was lost): endProgram throws
// this instead of ending a program that the page outlives.
struct GameStopped {};

// ---- for the browser program ---------------------------------------------

// Whether the next 60 Hz frame is due at this animation frame of the
// browser's. A display faster than 60 Hz gets a frame at some of its
// refreshes only; the game never runs faster than 60 frames a second.
bool webFrameDue();
// A replay takes its time from the recording: every frame is due, none waits.
void stopPacing();
// The sound device keeps the mixed sound a few frames ahead; also between games.
void keepSoundFlowing();
// Clicks on the canvas since the last call, whatever the game read of them,
// and taps and a pad's A: the page's "click to play again".
int canvasClicks();
// The gamepads as the page's Gamepad API has them now, read once each
// animation frame: buttons and the stick into the one input state.
void pollWebGamepads();
// What the page shows beside the canvas: the game's state in a line.
void showStatus(const std::string& line);
// Called after each frame: a settings file the game has written since is
// copied into the browser's localStorage, and read back from it at start.
void restoreSettingsFromBrowser(const std::string& path);
void keepSettingsInBrowser(const std::string& path);

// ---- between the device's files -------------------------------------------

std::int64_t nowNanos(); // performance.now(), from the page's start
void openWebCanvas(int width, int height);
void prepareWebDrawing();
// The game's clear, draws and dimming are written down
// (devices/gl/changed_parts.h) and drawn where they changed as the frame
// finishes; the browser shows what was drawn once the callback returns.
void finishWebFrame();
bool webCanvasKept(); // the canvas still shows the frame last shown: its size is the same

void startWebInput();
void startWebTouch();
std::int64_t readWebInput(InputKind kind, int code);
// A press that plays again once the game is over, as a click on the canvas does.
void clickForPage();
// A finger touched the page now: the mouse events a browser makes up from
// it, a moment later, are not the player's mouse.
void touchedNow();
void pressWebControl(Control control);

void openWebAudio(); // at the first click or key, as browsers allow
Channel cueWebSound(Sound* sound, Channel channel);
Channel playWebSound(Sound* sound, Channel channel);
void silenceWebSound(bool silent);
// The sounds' list read, before the game loads its sounds; the sounds
// fetched once the first frame is shown (web_sounds.cpp).
void startWebSounds();
void fetchSoundsAfterFirstFrame();
