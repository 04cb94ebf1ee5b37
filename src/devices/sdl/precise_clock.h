// The pacing clock of the device: a monotonic nanosecond clock and a sleep
// to an absolute moment on it, so a late wake-up never shifts later frames.
#pragma once

#include <cstdint>

std::int64_t monotonicNanos();
void sleepUntil(std::int64_t nanos);
