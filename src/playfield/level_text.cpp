/*
 * Files one byte per call into the caller's LevelText, which carries all progress between calls.
 */
#include "playfield/level_text.h"

void readLevelByte(LevelText& text, int byte) {
    if (byte < '0')
        return;
    // Tested after spacing is skipped, so trailing line ends never count as extra cells.
    if (text.gridFull()) {
        ++text.cellsAfterGrid;
        return;
    }
    int value = byte - '0';
    text.cells[text.cellsRead++] = value;
    if (value > 0)
        ++text.blocks;
    if (const CapsuleKind* kind = capsuleKindOfCell(value))
        ++text.capsules[capsuleKindIndex(*kind)];
}
