// A touch screen's fingers as the game reads them. The first finger down
// steers by how far it slides, not by where it is: the paddle moves with the
// finger from wherever it stands, so a thumb anywhere in the lower part of
// the screen steers and never covers the ball, and putting it down never
// moves the paddle. Any finger lifted soon after it went down, having
// barely moved, is a tap: it serves, lets a caught ball go, fires the laser.
// A second finger can tap to fire while the first one steers.
//
// Distances are in the page's CSS pixels, times in milliseconds.
#pragma once

#include <vector>

// A slide across 1 / fingerSteerGain of the play area's width moves the
// paddle across the whole field: two thirds, which a thumb sweeps from one
// side of a phone held upright without stretching.
constexpr double fingerSteerGain = 1.5;
// A tap is quicker than this and moves less than this: a finger meant to
// steer moves further at once, and a finger at rest wobbles less.
constexpr double tapLongestMillis = 300;
constexpr double tapFarthestPixels = 12;

struct Finger {
    long id = 0;
    double downX = 0, downY = 0, downMillis = 0;
    double lastX = 0;
    double farthest = 0; // from where it went down
};

struct TouchGestures {
    std::vector<Finger> fingers; // down now, the one that steers first
};

void fingerDown(TouchGestures& touches, long id, double x, double y, double millis);
// How far the paddle slides for this movement, in game pixels (0 unless
// `id` is the steering finger); `gamePixelsPerPixel` is the play area's scale.
double fingerMoved(TouchGestures& touches, long id, double x, double y, double gamePixelsPerPixel);
// True when the finger lifted was a tap.
bool fingerUp(TouchGestures& touches, long id, double x, double y, double millis);
// The browser took the touches over (a system gesture): none is a tap.
void fingersCancelled(TouchGestures& touches);
