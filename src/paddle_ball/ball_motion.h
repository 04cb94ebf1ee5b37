// Balls: flight, walls, loss through the bottom, the paddle, and release.
#pragma once

struct Ball;

// Every frame, after growPaddle: moves each ball (the count taken at the
// start), reflects it off the side walls and the top, removes a ball that
// falls out (ending the walk for this frame), bounces it off the paddle and
// lets it break a block.
void updateBalls();

// On a click: every stuck ball leaves the paddle with the velocity it holds.
void releaseBalls();

// A ball inside the paddle band: new angle from where it meets the paddle,
// 4 % more magnitude, and a catch while the catch power is held.
void bounceOffPaddle(Ball& ball);
