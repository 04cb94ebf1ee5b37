// Shared between the SDL files of the device half; nothing outside
// src/platform includes it, except the device's own tests.
#pragma once

#include <SDL.h>

struct Mixer;

SDL_Window* deviceWindow();
Mixer& deviceMixer();

// Connects to the display, once; a display that shows nothing ends the program.
void startVideo();
// Every waiting window-system message into the counters. The system's queue
// is read once per frame (the first input call after a present); events
// already in SDL's own queue are taken at every call.
void pumpEvents();
void startInputFrame();             // by presentFrame, and when the window opens
void resetInputCounters();          // on opening and on every change of focus
int virtualKeyFor(SDL_Keycode key); // 0 for keys without a code
void openAudioDevice();             // silent when there is none
void closeAudioDevice();
int audioDeviceBufferFrames(); // 0 without a device
