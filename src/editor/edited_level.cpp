/*
 * Holds the edits made to one level and turns its cells into file text and back. Painting changes
 * the cells at once and notes each change in the open stroke, which becomes undoable when it ends.
 * Undo and redo then pass whole strokes between two stacks, writing back the old or the new
 * values. Both end the open stroke first, so a half-painted one is never skipped.
 */
#include "editor/edited_level.h"

#include <algorithm>

#include "playfield/level_check.h"
#include "state/capsule_kinds.h"

void paintCell(EditedLevel& level, int cell, std::uint8_t kind) {
    if (!level.locked.empty() || cell < 0 || cell >= gridCells)
        return;
    auto& held = level.cells[static_cast<std::size_t>(cell)];
    auto earlier = std::find_if(level.open.begin(), level.open.end(),
                                [&](const CellChange& change) { return change.cell == cell; });
    // The value from before the stroke stays as first noted: a 0 painted 3, then 5, is one change
    // from 0 to 5, and undo gives 0.
    if (earlier != level.open.end())
        earlier->after = kind;
    else if (held != kind)
        level.open.push_back({cell, held, kind});
    held = kind;
}

void endStroke(EditedLevel& level) {
    // A drag that went back over its own cells may have changed nothing.
    std::erase_if(level.open,
                  [](const CellChange& change) { return change.before == change.after; });
    if (level.open.empty())
        return;
    level.done.push_back(std::move(level.open));
    level.open.clear();
    // At the 1001st stroke the oldest goes. Redo needs no such limit, as it only puts back what
    // undo took from here.
    if (level.done.size() > strokesKept)
        level.done.pop_front();
    level.undone.clear(); // a new stroke starts a new future
}

bool undoStroke(EditedLevel& level) {
    endStroke(level);
    if (level.done.empty())
        return false;
    Stroke stroke = std::move(level.done.back());
    level.done.pop_back();
    for (auto change = stroke.rbegin(); change != stroke.rend(); ++change)
        level.cells[static_cast<std::size_t>(change->cell)] = change->before;
    level.undone.push_back(std::move(stroke));
    return true;
}

bool redoStroke(EditedLevel& level) {
    // If this ends a stroke that changed something, the undone strokes are dropped and there is
    // nothing left to redo.
    endStroke(level);
    if (level.undone.empty())
        return false;
    Stroke stroke = std::move(level.undone.back());
    level.undone.pop_back();
    for (const CellChange& change : stroke)
        level.cells[static_cast<std::size_t>(change.cell)] = change.after;
    level.done.push_back(std::move(stroke));
    return true;
}

int mirroredCell(int cell) {
    int column = cell % gridColumns, row = cell / gridColumns;
    // With 24 columns, cell 25 (row 1, column 1) gives 22 + 24 = 46, and 46 gives 25 again.
    return gridColumns - 1 - column + row * gridColumns;
}

LevelCounts countBlocks(const LevelCells& cells) {
    LevelCounts counts;
    for (std::uint8_t cell : cells) {
        if (cell == 0)
            continue;
        ++counts.blocks;
        if (const CapsuleKind* kind = capsuleKindOfCell(cell))
            ++counts.capsules[capsuleKindIndex(*kind)];
    }
    return counts;
}

std::string levelFileText(const LevelCells& cells) {
    std::string text;
    text.reserve(gridRows * (gridColumns + 1));
    for (int row = 0; row < gridRows; ++row) {
        // One character a cell holds only while cells stay within 0 to 9: a 10 would come out as
        // ':'.
        for (int column = 0; column < gridColumns; ++column)
            text += static_cast<char>('0' +
                                      cells[static_cast<std::size_t>(column + row * gridColumns)]);
        text += '\n';
    }
    return text;
}

bool EditedLevel::holdsABlock() const {
    return std::any_of(cells.begin(), cells.end(), [](std::uint8_t cell) { return cell != 0; });
}

bool cellsForEditing(const std::string& bytes, LevelCells& cells, std::string& reason) {
    LevelCheck check = checkLevelBytes(bytes);
    for (int cell = 0; cell < gridCells; ++cell) {
        int value = check.text.cells[cell];
        // Anything above 9 becomes 1 here, so the original byte can't be written back from the
        // cells.
        cells[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(value > 9 ? 1 : value);
    }
    // Every problem the checker finds but an empty level's: the editor makes
    // empty levels, and writing one back loses nothing.
    std::string problems = levelProblems("", check);
    for (std::size_t start = 0; start < problems.size();) {
        std::size_t end = problems.find('\n', start);
        std::string line = problems.substr(start, end - start);
        start = end == std::string::npos ? problems.size() : end + 1;
        // The level name passed was empty, so lines begin with ": ", which is cut from the reason.
        // The first problem other than emptiness decides.
        if (line.rfind(": empty:", 0) == 0)
            continue;
        reason = line.substr(2);
        return false;
    }
    return true;
}
