/*
 * Frame pacing in whole milliseconds, with the fraction of each period carried in an accumulator.
 * startPacing sets the first target to now, and each millisToWait call moves it one frame on. At
 * 60 Hz the accumulator goes 40, 80 (less 60), 60 (less 60), giving 16, 17, 17.
 */
#include "frame_pacing.h"

FramePacer startPacing(int hertz, std::int32_t now) {
    FramePacer pacer;
    pacer.hertz = hertz > 0 ? hertz : 60;
    pacer.period = 1000 / pacer.hertz;
    pacer.remainder = 1000 - pacer.period * pacer.hertz;
    pacer.accumulator = 0;
    pacer.target = now;
    return pacer;
}

std::int32_t millisToWait(FramePacer& pacer, std::int32_t now) {
    pacer.target =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(pacer.target) + pacer.period);
    pacer.accumulator += pacer.remainder;
    if (pacer.accumulator >= pacer.hertz) {
        pacer.accumulator -= pacer.hertz;
        pacer.target = static_cast<std::int32_t>(static_cast<std::uint32_t>(pacer.target) + 1);
    }
    // Subtracted unsigned, then read as signed, so the difference stays right when the clock wraps
    // round.
    std::int32_t wait = static_cast<std::int32_t>(static_cast<std::uint32_t>(pacer.target) -
                                                  static_cast<std::uint32_t>(now));
    if (wait > 0)
        return wait;
    pacer.target = now;
    return 0;
}
