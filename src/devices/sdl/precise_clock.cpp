/*
 * Gives a monotonic time in nanoseconds and a sleep to a moment on that same scale, so a deadline
 * is a reading plus an interval.
 */
#include "devices/sdl/precise_clock.h"

#include <SDL.h>
#include <cerrno>
#include <ctime>

#if defined(CLOCK_MONOTONIC) && defined(TIMER_ABSTIME)

std::int64_t monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void sleepUntil(std::int64_t nanos) {
    timespec until{};
    until.tv_sec = static_cast<time_t>(nanos / 1'000'000'000);
    until.tv_nsec = static_cast<long>(nanos % 1'000'000'000);
    // A signal can end the sleep early; the deadline is absolute, so repeating the call waits only
    // for the rest.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

#else // systems without an absolute sleep: SDL's counter and whole-millisecond sleeps

std::int64_t monotonicNanos() {
    static const double nanosPerCount = 1e9 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<std::int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) *
                                     nanosPerCount);
}

void sleepUntil(std::int64_t nanos) {
    // With 5.5 ms left this sleeps 4, then rechecks; the last 2 ms pass in zero delays.
    for (std::int64_t left = nanos - monotonicNanos(); left > 0; left = nanos - monotonicNanos())
        SDL_Delay(left > 2'000'000 ? static_cast<Uint32>(left / 1'000'000 - 1) : 0);
}

#endif
