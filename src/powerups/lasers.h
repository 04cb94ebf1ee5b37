// Laser bolts: fired in pairs from the paddle's ends, at most one pair per half second.
#pragma once

// From the click in updatePaddle, when the laser power is held and the cooldown is 0.
void fireLasers();

// Every frame, after growPaddle and before the balls.
void coolLaser();

// Every frame, after updatePowerUps: each bolt (the count taken at the start)
// flies up, breaks the first block it meets, and leaves above the top edge.
// A removal ends the walk for this frame.
void updateLasers();
