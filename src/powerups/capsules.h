// Falling capsules.
#pragma once

// Every frame, after the level checks: each capsule (the count taken at the
// start) falls, animates, is collected when its image touches the paddle's,
// and is drawn while still falling. A collection ends the walk for this frame.
void updatePowerUps();
// Each falling capsule where it is, as the last frame drew it: the picture
// under the pause sign, where nothing moves.
void drawFallingCapsules();
