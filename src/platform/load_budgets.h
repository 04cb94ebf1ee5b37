// What the loaders accept. Every budget is checked from a file's size or
// header before anything is allocated for it, so no small file, however
// crafted, can make the game take the machine's memory or time.
#pragma once

constexpr long maxFileBytes = 64L * 1024 * 1024;  // any file the layer reads
constexpr int maxImageSide = 4096;                // pixels, across or down
constexpr long maxImagePixels = 4L * 1024 * 1024; // 16 MiB once decoded to RGBA
constexpr int maxSoundSeconds = 60;               // of sound, at whatever rate

// The graphics driver's largest texture side (GL_MAX_TEXTURE_SIZE); the device
// sets it when the window opens. Until then only maxImageSide applies.
void setTextureSideLimit(int pixels);
int textureSideLimit();
