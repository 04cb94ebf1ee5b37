// One level as the editor holds it: its cells, what its file holds, and the
// strokes that can be undone and redone.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "state/capsule_kinds.h"
#include "state/game_state.h"

using LevelCells = std::array<std::uint8_t, gridCells>; // 0 to 9, in grid order

// A cell a stroke changed: what it held before the stroke, and after.
struct CellChange {
    int cell;
    std::uint8_t before;
    std::uint8_t after;
};
using Stroke = std::vector<CellChange>; // each cell once, in the order first painted

// Strokes kept for undoing, per level: far past any session's need, and a
// stroke is a few bytes a cell.
constexpr std::size_t strokesKept = 1000;

struct EditedLevel {
    std::string name; // as the set list names it
    LevelCells cells{};
    LevelCells savedCells{}; // what the file holds, when onDisk
    bool onDisk = false;     // the file diskName names exists and holds savedCells
    std::string diskName;    // the name the level was read or last written under
    // The file's bytes as the editor last read or wrote them; none when there
    // was no file. A save finds them still there, or refuses: another editor
    // (or a text editor) changed the file since.
    std::optional<std::string> diskText;
    std::string locked;         // why the editor leaves this level alone; "" when it may edit it
    std::deque<Stroke> done;    // oldest first
    std::vector<Stroke> undone; // the last undone last
    Stroke open;                // the stroke being painted, until the button is let go

    // A level with no block is never written: the game would pass over it at
    // once, and --check-levels calls it a problem (see listedInSet).
    bool unsaved() const {
        return locked.empty() && holdsABlock() &&
               (!onDisk || cells != savedCells || name != diskName);
    }
    bool holdsABlock() const;
    // Named in the set list the editor writes: every level it may not judge
    // (locked), and every other one once it holds a block.
    bool listedInSet() const { return !locked.empty() || holdsABlock(); }
};

// Paints one cell in the open stroke (a locked level takes no paint).
void paintCell(EditedLevel& level, int cell, std::uint8_t kind);
// The button was let go: the open stroke, if it changed anything, can be undone.
void endStroke(EditedLevel& level);
// False when there is nothing to undo or redo.
bool undoStroke(EditedLevel& level);
bool redoStroke(EditedLevel& level);

// The cell mirror painting also paints: the same row, reflected across the
// grid's centre line.
int mirroredCell(int cell);

// Blocks in the level, and blocks of each capsule kind (capsuleKinds order).
struct LevelCounts {
    int blocks = 0;
    PerCapsuleKind<int> capsules{};
};
LevelCounts countBlocks(const LevelCells& cells);

// The file's bytes: 32 lines of 24 digits, each ending in a line feed.
std::string levelFileText(const LevelCells& cells);

// Takes a level file's bytes for editing. False, with the reason, when
// writing the cells back would lose something the file says: it is not
// exactly 768 cells, a cell is not a digit, a row is not 24 cells, or it holds
// other bytes than digits, spaces and line ends. The cells are filled either
// way, as the game reads them (any other byte a plain block), so a level the
// editor may not write is still shown as it plays.
bool cellsForEditing(const std::string& bytes, LevelCells& cells, std::string& reason);
