// How everything that moves moves: by its velocity times deltaTime.
#pragma once

#include "state/game_state.h"

// A position after this frame's move at `velocity` (pixels per second). The
// sum is formed in double, where the product of two floats is exact, so a
// build that fuses the multiply and add gets the same bits as one that does
// not, and a recording replays alike on every machine.
inline float positionAfterFrame(float position, float velocity) {
    return static_cast<float>(static_cast<double>(position) +
                              static_cast<double>(velocity) * deltaTime);
}
