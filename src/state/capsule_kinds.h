// The capsule kinds as a table the rules look up, made from the capsule rows
// in game_state.h (BRICKFALL_CAPSULE_ROWS): the level loader and checker,
// destroyBlock, start-up, applyPower and the level editor's palette and
// counts read it.
#pragma once

#include <array>
#include <cstddef>

#include "state/game_state.h"

struct CapsuleKind {
    Power power;            // the power kind it gives when caught
    int cell;               // the value (the digit in a level file) of the cell that releases it
    char letter;            // its name in the level checker's table and docs/levels.md
    Image** image;          // its strip of capsuleFrames frames, loaded at start-up
    const char* imageFile;  // where start-up loads that strip from
    Sound** caughtSound;    // played on a fresh channel when it is caught; nullptr for none
    const char* whatItDoes; // the help page's line for it, in the player's words
};

#define BRICKFALL_CAPSULE_KIND(power, bit, cell, letter, picture, file, sound, whatItDoes)         \
    {power, cell, letter, &picture, file, sound, whatItDoes},
inline constexpr CapsuleKind capsuleKinds[capsuleKindCount] = {
    BRICKFALL_CAPSULE_KINDS(BRICKFALL_CAPSULE_KIND)};
#undef BRICKFALL_CAPSULE_KIND

// One value for each kind, in capsuleKinds order: sized by the table, so no
// kind can fall outside it.
template <typename T> using PerCapsuleKind = std::array<T, capsuleKindCount>;

// The kind's place in capsuleKinds, for a PerCapsuleKind.
inline std::size_t capsuleKindIndex(const CapsuleKind& kind) {
    return static_cast<std::size_t>(&kind - capsuleKinds);
}

namespace capsule_rows {

// A level digit above 1 (0 is empty, 1 a plain block), one cell value and one
// power bit for each kind.
constexpr bool eachKindIsDistinct() {
    int bitsSeen = 0;
    for (int i = 0; i < capsuleKindCount; ++i) {
        const CapsuleKind& kind = capsuleKinds[i];
        int bit = kind.power;
        if (kind.cell < 2 || kind.cell > 9 || bit <= 0 || (bit & (bit - 1)) != 0 ||
            (bitsSeen & bit) != 0)
            return false;
        bitsSeen |= bit;
        for (int j = 0; j < i; ++j)
            if (capsuleKinds[j].cell == kind.cell || capsuleKinds[j].letter == kind.letter)
                return false;
    }
    return true;
}
static_assert(eachKindIsDistinct(),
              "each capsule row needs its own cell digit (2 to 9), letter and power bit");

} // namespace capsule_rows

// The kind a block of this cell value releases; nullptr for an empty cell or a plain block.
const CapsuleKind* capsuleKindOfCell(int cell);

// The kind that gives this power; nullptr for a value that is no power kind.
const CapsuleKind* capsuleKindOfPower(int power);
