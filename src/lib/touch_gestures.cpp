/*
 * Turns finger events into paddle slides and taps. Fingers are kept in the order they went down;
 * fingerMoved returns a slide for the front one alone, and fingerUp removes its finger, so the
 * next oldest takes over when the front one lifts. A move or lift with an unknown id changes
 * nothing.
 */
#include "lib/touch_gestures.h"

#include <algorithm>
#include <cmath>

namespace {

// The pointer is good only until a finger is added or removed.
Finger* fingerWithId(TouchGestures& touches, long id) {
    auto found = std::find_if(touches.fingers.begin(), touches.fingers.end(),
                              [id](const Finger& finger) { return finger.id == id; });
    return found == touches.fingers.end() ? nullptr : &*found;
}

void noteDistance(Finger& finger, double x, double y) {
    // The peak counts, not the final distance: a finger that slides far and comes back is no tap.
    finger.farthest = std::max(finger.farthest, std::hypot(x - finger.downX, y - finger.downY));
}

} // namespace

void fingerDown(TouchGestures& touches, long id, double x, double y, double millis) {
    if (fingerWithId(touches, id))
        return; // a repeated start: keep the first
    touches.fingers.push_back(
        Finger{.id = id, .downX = x, .downY = y, .downMillis = millis, .lastX = x});
}

double fingerMoved(TouchGestures& touches, long id, double x, double y, double gamePixelsPerPixel) {
    Finger* finger = fingerWithId(touches, id);
    if (!finger)
        return 0;
    noteDistance(*finger, x, y);
    double slid = x - finger->lastX;
    // Updated for the other fingers too, so one that takes over steering does not jump by its
    // earlier travel.
    finger->lastX = x;
    bool steers = finger == &touches.fingers.front();
    return steers ? slid * gamePixelsPerPixel * fingerSteerGain : 0;
}

bool fingerUp(TouchGestures& touches, long id, double x, double y, double millis) {
    Finger* finger = fingerWithId(touches, id);
    if (!finger)
        return false;
    noteDistance(*finger, x, y);
    bool tap =
        millis - finger->downMillis <= tapLongestMillis && finger->farthest <= tapFarthestPixels;
    // The next finger down, if any, steers from where it is now.
    touches.fingers.erase(touches.fingers.begin() + (finger - touches.fingers.data()));
    return tap;
}

void fingersCancelled(TouchGestures& touches) {
    touches.fingers.clear();
}
