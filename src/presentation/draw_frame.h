#pragma once

// The drawing step, after every update of the frame and before presentFrame:
// the blocks on the black field (from the kept layer, drawn anew only when
// the grid changed), then the first `capsules` falling capsules with the
// blocks over them, as blocks cover capsules, then the paddle, balls, bolts,
// life icons and exit marker as the phase allows. It only reads the game
// state.
void drawFrame(int capsules);
