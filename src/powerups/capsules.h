// Falling capsules.
#pragma once

// Every frame, after the level checks: each capsule (the count taken at the
// start) falls, animates, and is collected when its image touches the
// paddle's. A collection ends the walk for this frame: the capsules after
// the one collected neither move nor show in this frame.
void updatePowerUps();
// How many capsules, from the first, this frame's update moved: those the
// frame shows (capsules that a bolt frees later in the frame come after them).
int capsulesMovedThisFrame();
// The first `count` falling capsules where they are: as the frame's update
// left them, or all of them under the pause sign, where nothing moves.
void drawCapsules(int count);
