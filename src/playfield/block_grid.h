// The block grid: 24 columns by 32 rows of 32 x 16 cells over the top of the window.
#pragma once

// True when (column, row) lies inside the grid and its cell holds a block;
// a sample outside the grid holds none.
bool blockAt(int column, int row);

// The column of the first block met in `row` by something `width` pixels wide
// with its left edge at x: the left edge's column first, then the right edge's.
// -1 when neither holds a block. Balls and bolts test the grid this way.
int firstBlockAcross(float x, int width, int row);

// Called by balls and bolts for a cell that holds a block: releases the
// block's capsule (values 2 to 8) at the cell's corner, empties the cell and
// lowers blocksLeft. Plays nothing.
void destroyBlock(int column, int row);
