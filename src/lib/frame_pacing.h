// The 60 Hz pacing arithmetic of presentFrame: frames of 16, 17 and 17 ms in
// turn, kept as absolute deadlines on a nanosecond clock so that no rounding
// or oversleep accumulates from one frame to the next.
#pragma once

#include <cstdint>

struct FramePacer {
    std::int64_t periodNanos = 16'000'000; // whole milliseconds per frame
    std::int32_t remainder = 40;           // 1000 - period * hertz, spread one ms at a time
    std::int32_t hertz = 60;
    std::int32_t accumulator = 0;
    std::int64_t deadline = 0; // clock reading, ns, at which the next frame is due
};

FramePacer startPacing(int hertz, std::int64_t nowNanos);

// The moment to show the next frame. A frame that is already late moves the
// deadline to now, so time lost in a slow frame is never made up.
std::int64_t nextDeadline(FramePacer& pacer, std::int64_t nowNanos);

// A display that refreshes on its own clock (the browser's animation frames)
// rather than waiting for a deadline: whether the frame due at the pacer's
// deadline runs at a refresh seen at `nowNanos`, which is when it is due, as
// on the desktop, with the refresh in place of the wait. A frame late by more
// than a period moves the deadlines onto the refreshes (nextDeadline), so
// they settle a period behind the display's own: a 60 Hz display shows a
// frame at every refresh however its callbacks wander by a millisecond or
// two, a 120 Hz one at every other, a 144 Hz one at every second or third,
// and the game never runs faster than 60 frames a second.
bool frameDueAtRefresh(const FramePacer& pacer, std::int64_t nowNanos);
