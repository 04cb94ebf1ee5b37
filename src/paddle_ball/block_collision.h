// Balls breaking blocks: at most one block per ball per frame.
#pragma once

struct Ball;

// Last thing updateBalls does for a ball still in play: the row of its top
// edge is sampled at its left and right columns, then, if neither holds a
// block, the row of its bottom edge the same way. A hit destroys the block
// and reverses one velocity component as hitSide decides. Never moves the ball.
void collideBlocks(Ball& ball);

// Plays the block sound; 1 when the ball lies less deep in the block sideways
// than vertically (a side face: reverse xVel), else -1 (ties reverse yVel).
int hitSide(int ballX, int ballY, int blockX, int blockY);
