// The paddle: its place on the mouse, its growth, and the click.
#pragma once

// Play phase only, first step of the frame: paddleX follows the pointer,
// is held inside the window or, with the exit open, leaves through its right
// edge (the exit run starts); then a click releases the stuck balls and fires
// the laser pair when the power is held and ready.
void updatePaddle();

// Every frame, after the head step and before the balls: widens the paddle
// from 64 to 128 over the half second of enlargeTimer.
void growPaddle();
