// Choosing where on the paddle to meet a falling ball. The bounce's angle
// follows the offset, so the offset decides where the ball goes next: past the
// blocks to the top wall, where it breaks block after block from above, is
// best, as a player aims for the gaps at the sides.
#pragma once

#include <array>

// True when a bounce off a paddle of `paddleWidth` at `offset` (the ball's left
// edge minus the paddle's, -8 to the width), the ball's left edge at `landingX`,
// sends it up to the top wall without meeting any of `blocks`. The bounce's
// horizontal speed is on a fixed scale of 400 and its vertical on
// `bounceSpeed` (pixels per second), so a fast ball climbs steeply.
bool reachesTop(const std::array<bool, 768>& blocks, double landingX, double offset,
                int paddleWidth, double bounceSpeed);
