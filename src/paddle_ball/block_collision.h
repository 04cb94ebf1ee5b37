// Balls breaking blocks: at most one block per ball per frame.
#pragma once

struct Ball;

// Last thing updateBalls does for a ball still in play: the row of its top
// edge is sampled at its left and right columns, then, if neither holds a
// block, the row of its bottom edge the same way. A hit destroys the block
// and reverses one velocity component as hitSide decides. Never moves the ball.
void collideBlocks(Ball& ball);

// The one call collideBlocks makes for a hit, with the ball's corner
// truncated: plays the block sound, then returns faceMet.
int hitSide(int ballX, int ballY, int blockX, int blockY);

// Which face of the block the ball met: 1 for a left or right face, when it
// lies less deep in the block sideways than vertically (reverse xVel); else -1
// for the top or bottom (ties too: reverse yVel). Plays nothing.
int faceMet(int ballX, int ballY, int blockX, int blockY);
