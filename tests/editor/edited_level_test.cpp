// A level in the editor: strokes undone and redone as wholes, mirror
// painting's cell, the bytes a level is saved as, and which files the editor
// may take for editing without losing anything they say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/edited_level.h"
#include "game_fixture.h"

namespace {

// A file that cannot be opened gives "" and no error of its own, so the caller's checks must catch
// it.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One stroke: the cells painted in order, then the button let go.
void stroke(EditedLevel& level, std::initializer_list<int> cells, std::uint8_t kind) {
    for (int cell : cells)
        paintCell(level, cell, kind);
    endStroke(level);
}

TEST(EditedLevelTest, StrokesAreUndoneAndRedoneAsWholes) {
    EditedLevel level;
    LevelCells empty = level.cells;
    stroke(level, {0, 1, 2}, 1);
    LevelCells afterFirst = level.cells;
    stroke(level, {2, 3}, 5); // paints over one cell of the first stroke
    LevelCells afterSecond = level.cells;
    EXPECT_EQ(level.cells[2], 5);

    ASSERT_TRUE(undoStroke(level));
    // Cell 2 must be 1 again, not 0: undoing the second stroke gives back what that stroke painted
    // over, not an empty cell.
    EXPECT_EQ(level.cells, afterFirst);
    ASSERT_TRUE(undoStroke(level));
    EXPECT_EQ(level.cells, empty);
    EXPECT_FALSE(undoStroke(level));
    ASSERT_TRUE(redoStroke(level));
    ASSERT_TRUE(redoStroke(level));
    EXPECT_EQ(level.cells, afterSecond);
    EXPECT_FALSE(redoStroke(level));

    // A new stroke after an undo starts a new future: nothing to redo.
    ASSERT_TRUE(undoStroke(level));
    stroke(level, {100}, 9);
    EXPECT_FALSE(redoStroke(level));
}

TEST(EditedLevelTest, TheLastThousandStrokesCanBeUndone) {
    static_assert(strokesKept >= 100);
    EditedLevel level;
    constexpr int beyond = 5; // strokes older than those kept
    int strokes = static_cast<int>(strokesKept) + beyond;
    LevelCells keptFrom{};
    for (int k = 0; k < strokes; ++k) {
        // Taken before stroke 5, this holds strokes 0 to 4, the ones too old to undo. After
        // strokesKept undos the level must be back exactly here, with those five still painted.
        if (k == beyond)
            keptFrom = level.cells;
        // Kinds run from 1 to 9, never 0, and differ when the cells come round again: on 768
        // cells, stroke 768 would paint cell 0 with 768 % 9 + 1 = 4 over its 1. A stroke that
        // changed nothing would not be kept and would upset the count.
        stroke(level, {k % gridCells}, static_cast<std::uint8_t>(k % 9 + 1));
    }
    for (std::size_t k = 0; k < strokesKept; ++k)
        ASSERT_TRUE(undoStroke(level)) << "undo " << k;
    EXPECT_FALSE(undoStroke(level));
    EXPECT_EQ(level.cells, keptFrom);
}

TEST(EditedLevelTest, ADragBackOverItsOwnCellsThatChangesNothingIsNoStroke) {
    EditedLevel level;
    stroke(level, {5}, 1);
    // Cell 5 goes from 1 to 3 to 1 within one stroke: what counts is the cell at the stroke's
    // start and at its end, not the paints between.
    paintCell(level, 5, 3);
    paintCell(level, 5, 1); // back as it was
    endStroke(level);
    ASSERT_TRUE(undoStroke(level)); // the first stroke, not an empty one
    EXPECT_EQ(level.cells[5], 0);
    EXPECT_FALSE(undoStroke(level));
}

TEST(EditedLevelTest, ALockedLevelTakesNoPaint) {
    EditedLevel level;
    level.locked = "short";
    stroke(level, {0}, 1);
    EXPECT_EQ(level.cells[0], 0);
    EXPECT_FALSE(level.unsaved());
}

TEST(EditedLevelTest, MirrorPaintsTheSameRowReflectedAcrossTheCentre) {
    // Cells are numbered row by row, 24 to a row: {3, 17} is cell 3 + 17 * 24 = 411, and its
    // mirror is 20 + 408 = 428. The width is even, so no column is its own mirror; 11 and 12 swap.
    struct Case {
        int column, row, mirroredColumn;
    } cases[] = {{0, 0, 23}, {23, 0, 0}, {11, 5, 12}, {12, 31, 11}, {3, 17, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(mirroredCell(c.column + c.row * gridColumns),
                  c.mirroredColumn + c.row * gridColumns)
            << c.column << "," << c.row;
}

TEST(EditedLevelTest, CountsBlocksAndEachCapsuleKind) {
    EditedLevel level;
    stroke(level, {0, 1, 2}, 1);
    stroke(level, {3}, 9);
    stroke(level, {4, 5}, 2);
    stroke(level, {6}, 8);
    LevelCounts counts = countBlocks(level.cells);
    EXPECT_EQ(counts.blocks, 7);
    auto countOfCell = [&](int cell) {
        // The result is dereferenced unchecked, so ask only for cell values that carry a capsule,
        // as 2, 5 and 8 do.
        return counts.capsules[capsuleKindIndex(*capsuleKindOfCell(cell))];
    };
    EXPECT_EQ(countOfCell(2), 2);
    EXPECT_EQ(countOfCell(8), 1);
    EXPECT_EQ(countOfCell(5), 0);
}

TEST(EditedLevelTest, EveryShippedLevelIsWrittenBackByteForByte) {
    std::ifstream list(std::filesystem::path(BRICKFALL_SHIPPED_RESOURCES) / "setlist.txt");
    std::string name;
    int levels = 0;
    while (std::getline(list, name)) {
        std::string bytes =
            fileBytes(std::filesystem::path(BRICKFALL_SHIPPED_RESOURCES) / (name + ".txt"));
        LevelCells cells{};
        std::string why;
        ASSERT_TRUE(cellsForEditing(bytes, cells, why)) << name << ": " << why;
        EXPECT_EQ(levelFileText(cells), bytes) << name;
        ++levels;
    }
    // Without this count an unreadable set list would give no names, and the test would pass
    // having compared nothing.
    EXPECT_EQ(levels, 30);
}

TEST(EditedLevelTest, TakesForEditingOnlyWhatItCanWriteBackWhole) {
    std::string canonical = levelWithRows({{0, "123456789000000000000001"}});
    std::string crlf;
    for (char c : canonical)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    struct Case {
        const char* what;
        std::string bytes;
        bool editable;
    } cases[] = {
        {"the usual layout", canonical, true},
        {"CR LF line ends", crlf, true},
        {"an empty level", levelText({}), true},
        {"a short file", canonical.substr(0, 400), false},
        {"a 33rd line", canonical + std::string(24, '1') + "\n", false},
        {"a letter, a block of value 17", "A" + canonical.substr(1), false},
        {"a comment the game skips", "# mine\n" + canonical, false},
        {"a row of 25 then one of 23", "0" + canonical.substr(0, 48) + canonical.substr(50), false},
    };
    for (const Case& c : cases) {
        LevelCells cells{};
        std::string why;
        EXPECT_EQ(cellsForEditing(c.bytes, cells, why), c.editable) << c.what << ": " << why;
        // A refusal must come with its reason, and a level taken must leave none.
        EXPECT_EQ(why.empty(), c.editable) << c.what;
        if (c.editable) {
            // Only the first row is compared, 24 cells and a line end, and not with c.bytes: a
            // file with CR LF ends is taken but written back with plain LF.
            EXPECT_EQ(levelFileText(cells).substr(0, 25), c.bytes == levelText({})
                                                              ? std::string(24, '0') + "\n"
                                                              : "123456789000000000000001\n")
                << c.what;
        }
    }
}

} // namespace
