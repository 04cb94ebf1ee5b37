#include <gtest/gtest.h>

#include "level_check.h"

namespace {

std::string rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += row + "\n";
    return text;
}

const std::string emptyRow(24, '0');

} // namespace

TEST(LevelCheck, CountsCellsBlocksAndEachCapsuleKind) {
    std::string level = "234567881" + std::string(15, '0') + "\n" + rows(31, emptyRow);
    LevelCheck check = checkLevelBytes(level);
    EXPECT_EQ(check.text.cellsRead, 768);
    EXPECT_EQ(check.text.blocks, 9);
    const int expected[] = {1, 1, 1, 1, 1, 1, 2}; // E C D S L P X
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(check.text.capsules[kind], expected[kind]) << kind;
    EXPECT_FALSE(check.hasProblem());
}

TEST(LevelCheck, FindsWhatADesignerWouldWantToKnow) {
    struct Case {
        const char* what;
        std::string bytes;
        bool isShort, isLong, isEmpty;
        int strays;
    };
    const Case cases[] = {
        {"a file of 31 rows", rows(30, emptyRow) + rows(1, "1" + std::string(23, '0')), true, false,
         false, 0},
        {"a 33rd row", rows(31, emptyRow) + rows(2, "1" + std::string(23, '0')), false, true, false, 0},
        {"no block at all", rows(32, emptyRow), false, false, true, 0},
        {"CR LF line ends", "1" + std::string(23, '0') + "\r\n" + rows(31, emptyRow), false, false,
         false, 0},
        {"a tab and a letter", "1\t" + std::string(22, '0') + "A\n" + rows(31, emptyRow), false,
         false, false, 2},
    };
    for (const Case& c : cases) {
        LevelCheck check = checkLevelBytes(c.bytes);
        EXPECT_EQ(check.isShort(), c.isShort) << c.what;
        EXPECT_EQ(check.isLong(), c.isLong) << c.what;
        EXPECT_EQ(check.isEmpty(), c.isEmpty) << c.what;
        EXPECT_EQ(check.strayCount, c.strays) << c.what;
        EXPECT_EQ(check.hasProblem(), c.isShort || c.isLong || c.isEmpty || c.strays > 0) << c.what;
    }
}

TEST(LevelCheck, AStrayByteIsPlacedByLineAndColumn) {
    std::string level = rows(2, emptyRow) + "00x" + std::string(21, '0') + "\n" + rows(29, emptyRow);
    LevelCheck check = checkLevelBytes(level);
    ASSERT_EQ(check.strays.size(), 1u);
    EXPECT_EQ(check.strays[0].line, 3);
    EXPECT_EQ(check.strays[0].column, 3);
    EXPECT_EQ(check.strays[0].byte, 'x');
    EXPECT_EQ(check.text.blocks, 1) << "the game reads the letter as a plain block";
    EXPECT_EQ(check.text.cellsAfterGrid, 0);
}

TEST(LevelCheck, ListsTheFirstFewStraysAndCountsTheRest) {
    std::string level = rows(32, std::string(24, '0') + "!!!");
    LevelCheck check = checkLevelBytes(level);
    EXPECT_EQ(check.strayCount, 96);
    EXPECT_EQ(check.strays.size(), 5u);
    EXPECT_FALSE(check.isLong()) << "bytes below the digit 0 are spacing, not cells";
}
