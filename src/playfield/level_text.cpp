#include "playfield/level_text.h"

void readLevelByte(LevelText& text, int byte) {
    if (byte < '0')
        return;
    if (text.gridFull()) {
        ++text.cellsAfterGrid;
        return;
    }
    int value = byte - '0';
    text.cells[text.cellsRead++] = value;
    if (value > 0)
        ++text.blocks;
    for (int kind = 0; kind < capsuleKindCount; ++kind)
        if (capsuleKinds[kind].cell == value)
            ++text.capsules[kind];
}
