// Where cell (column, row) of the 24 x 32 block grid lies in a flat array of
// its cells: the game's grid, a copy of it, or a grid read off the screen.
#pragma once

constexpr int cellIndex(int column, int row) {
    return column + row * 24;
}
