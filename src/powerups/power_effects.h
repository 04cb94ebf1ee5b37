#pragma once

struct PowerUp;

// Called by updatePowerUps for a collected capsule, before it leaves the list:
// carries out its power at once (only the power field is read).
void applyPower(const PowerUp& capsule);
