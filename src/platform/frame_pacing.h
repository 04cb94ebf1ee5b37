// The 60 Hz pacing arithmetic of presentFrame: 16, 17, 17 ms in turn.
#pragma once

#include <cstdint>

struct FramePacer {
    std::int32_t period = 16;    // whole milliseconds per frame
    std::int32_t remainder = 40; // 1000 - period * hertz, spread one ms at a time
    std::int32_t hertz = 60;
    std::int32_t accumulator = 0;
    std::int32_t target = 0; // clock reading at which the next frame is due
};

FramePacer startPacing(int hertz, std::int32_t now);

// Milliseconds to sleep before showing the frame; a frame that is already late
// moves the target to now, so lost time is never made up.
std::int32_t millisToWait(FramePacer& pacer, std::int32_t now);
