#pragma once

// The drawing step, after every update of the frame and before presentFrame:
// blocks, then the paddle, balls, bolts, life icons and exit marker as the
// phase allows. It only reads the game state. (Capsules draw themselves in
// updatePowerUps, earlier in the frame, so blocks cover them.)
void drawFrame();
