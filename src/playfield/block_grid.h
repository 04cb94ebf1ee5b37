// The block grid: 24 columns by 32 rows of 32 x 16 cells over the top of the window.
#pragma once

// True when (column, row) lies inside the grid and its cell holds a block;
// a sample outside the grid holds none.
bool blockAt(int column, int row);

// Called by balls and bolts for a cell that holds a block: releases the
// block's capsule (values 2 to 8) at the cell's corner, empties the cell and
// lowers blocksLeft. Plays nothing.
void destroyBlock(int column, int row);
