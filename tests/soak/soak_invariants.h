// What must hold between any two frames of the game, whatever the player does.
#pragma once

#include <string>

// The first rule the game state breaks after a frame, described with the
// values that break it; empty when every rule holds. paddleWidthBeforeFrame
// is the width the frame's paddle step clamped with.
std::string brokenInvariant(float paddleWidthBeforeFrame);
