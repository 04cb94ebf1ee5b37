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
