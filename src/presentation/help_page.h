// The help page, opened with F1 (or a gamepad's Y) while paused, over the
// dimmed last frame: every capsule as it falls, its letter and what it does,
// read from the capsule table so a new kind shows up here by itself; then
// the controls for the mouse, the keys and a gamepad.
#pragma once

#include "platform/platform.h"

constexpr int helpTitleY = 40;
constexpr int helpFirstCapsuleY = 96; // the first capsule row's top
constexpr int helpCapsuleRowHeight = 28;
constexpr int helpCapsuleX = 72;     // the capsule's picture
constexpr int helpLetterX = 120;     // its letter
constexpr int helpWhatItDoesX = 156; // what it does
constexpr int helpControlsTitleY = 336;
constexpr int helpFirstControlY = 372;
constexpr int helpControlRowHeight = 24;
constexpr int helpColumnXs[] = {36, 216, 372, 564}; // what, mouse, keys, gamepad

// `font` is the pixel font (text.h); each capsule's picture is frame 0 of its strip.
void drawHelpPage(const Image* font);
