// Drawing only what changed, for both drawing devices. The game draws its
// whole frame each time; a device writes the drawings down here instead (the
// image, its frame and place, or the dimming), and at the present draws
// again only the tiles whose drawings differ from those of the frame its
// target still holds (lib/frame_damage.h): each such part clipped, cleared
// to black, and every drawing that touches it replayed in order. A paddle
// and a ball moving over a still field are a few tiles a frame instead of
// the whole picture, which on a software renderer is most of a frame's cost;
// a frame the same as the last draws nothing at all.
#pragma once

#include "lib/frame_damage.h"
#include "platform/platform.h"

// How the device draws one image now, and the dimming, into its bound target.
struct FrameDrawer {
    void (*image)(const Image* image, float x, float y, int frame);
    void (*dimming)();
};

// A picture of this size in game pixels, its target holding nothing yet.
void startChangedParts(int width, int height);
void beginChangedFrame(); // the frame's clear
void noteImage(const Image* image, float x, float y, int frame);
void noteDimming();

// Draws into the bound target the parts of this frame that differ from the
// frame it holds (all of it unless `targetKept` and the target held the last
// frame, or unless `partsKept`: a target that keeps no pixels of its own is
// drawn whole whenever anything changed), and gives the bounds of what was
// drawn, in game pixels from the top left (empty when nothing changed).
PixelRect drawChangedParts(const FrameDrawer& drawer, bool targetKept, bool partsKept = true);
// The frame written down so far, drawn whole now; gives the whole picture.
PixelRect drawWholeFrame(const FrameDrawer& drawer);
void frameHeldByTarget(bool held); // after a present: the target still holds the frame
void forgetHeldFrame();            // something else was drawn into the target
