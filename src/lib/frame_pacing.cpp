/*
 * Spaces frames by whole milliseconds and carries what the division leaves over into later frames,
 * until it makes up one more millisecond.
 */
#include "lib/frame_pacing.h"

namespace {
constexpr std::int64_t nanosPerMilli = 1'000'000;
}

FramePacer startPacing(int hertz, std::int64_t nowNanos) {
    FramePacer pacer;
    pacer.hertz = hertz > 0 ? hertz : 60;
    std::int32_t periodMillis = 1000 / pacer.hertz;
    pacer.periodNanos = periodMillis * nanosPerMilli;
    pacer.remainder = 1000 - periodMillis * pacer.hertz;
    pacer.accumulator = 0;
    pacer.deadline = nowNanos;
    return pacer;
}

std::int64_t nextDeadline(FramePacer& pacer, std::int64_t nowNanos) {
    pacer.deadline += pacer.periodNanos;
    // At 60 Hz the accumulator goes to 40, then 80 - 60 = 20, then 60 - 60 = 0: periods of 16, 17
    // and 17 ms.
    pacer.accumulator += pacer.remainder;
    if (pacer.accumulator >= pacer.hertz) {
        pacer.accumulator -= pacer.hertz;
        pacer.deadline += nanosPerMilli;
    }
    if (pacer.deadline <= nowNanos)
        pacer.deadline = nowNanos;
    return pacer.deadline;
}

bool frameDueAtRefresh(const FramePacer& pacer, std::int64_t nowNanos) {
    return nowNanos >= pacer.deadline;
}
