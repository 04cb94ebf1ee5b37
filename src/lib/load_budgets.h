// What the loaders accept. Every budget is checked from a file's size or
// header before anything is allocated for it, so no small file, however
// crafted, can make the game take the machine's memory or time.
#pragma once

#include <string>

constexpr long mebi = 1024L * 1024;

constexpr long maxFileBytes = 64 * mebi;  // any file the layer reads
constexpr int maxImageSide = 4096;        // pixels, across or down
constexpr long maxImagePixels = 4 * mebi; // 16 MiB once decoded to RGBA
constexpr int maxSoundSeconds = 60;       // of sound, at whatever rate
// All the sounds a run loads, together, as stereo floats at the mixer's rate:
// what a sound takes while it is converted, and at most what it is kept as.
// About 87 s of sound in all at 48 kHz; many short files at a tiny rate
// (each under maxSoundSeconds) would otherwise add up without end.
constexpr long maxSoundBytesInAll = 32 * mebi;

// A budget of bytes as a message states it, in whole MiB: "64 MiB". Messages
// take their figures from the constants, so a budget changes in one place.
std::string inMiB(long bytes);

// The graphics driver's largest texture side (GL_MAX_TEXTURE_SIZE); the device
// sets it when the window opens. Until then only maxImageSide applies.
void setTextureSideLimit(int pixels);
int textureSideLimit();
