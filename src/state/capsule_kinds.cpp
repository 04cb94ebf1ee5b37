/*
 * Finds a capsule kind by scanning the table; cells and powers are checked distinct at compile
 * time, so one match at most.
 */
#include "state/capsule_kinds.h"

const CapsuleKind* capsuleKindOfCell(int cell) {
    for (const CapsuleKind& kind : capsuleKinds)
        if (kind.cell == cell)
            return &kind;
    return nullptr;
}

const CapsuleKind* capsuleKindOfPower(int power) {
    for (const CapsuleKind& kind : capsuleKinds)
        if (kind.power == power)
            return &kind;
    return nullptr;
}
