/*
 * Checks the level checker on level texts built in memory. checkLevelBytes counts the cells,
 * blocks, capsules and stray bytes of a text, and levelProblems turns that result into the lines a
 * level designer reads. Most tests feed bytes through the first function; one fills in a
 * LevelCheck by hand to test the wording alone, and the last runs both in a chain. A full grid is
 * 32 rows of 24 cells, 768 in all, so the helper rows are 24 digits wide.
 */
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
const std::string oneBlockRow = "1" + std::string(23, '0');

} // namespace

TEST(LevelCheck, CountsCellsBlocksAndEachCapsuleKind) {
    // Nine digits and 15 zeros make one row of 24. The values 2 to 8 each carry a capsule, with 8
    // given twice, while 1 is a block without one: 9 blocks but 8 capsules.
    std::string level = "234567881" + std::string(15, '0') + "\n" + rows(31, emptyRow);
    LevelCheck check = checkLevelBytes(level);
    EXPECT_EQ(check.text.cellsRead, 768);
    EXPECT_EQ(check.text.blocks, 9);
    std::vector<int> capsules(check.text.capsules, check.text.capsules + capsuleKindCount);
    EXPECT_EQ(capsules, (std::vector<int>{1, 1, 1, 1, 1, 1, 2})); // E C D S L P X
    EXPECT_FALSE(check.hasProblem());
}

TEST(LevelCheck, FindsWhatADesignerWouldWantToKnow) {
    struct Case {
        const char* what;
        std::string bytes;
        bool isShort, isLong, isEmpty;
        int strays;
        bool hasProblem;
    };
    // Being a stray and being a cell are separate questions. In the last case the tab is skipped
    // and the A fills a cell, so 1 + 22 + 1 still makes a row of 24: two strays, yet neither short
    // nor long. The CR of a CR LF line end is no stray at all.
    const Case cases[] = {
        {"a file of 31 rows", rows(30, emptyRow) + rows(1, oneBlockRow), true, false, false, 0,
         true},
        {"a 33rd row", rows(31, emptyRow) + rows(2, oneBlockRow), false, true, false, 0, true},
        {"no block at all", rows(32, emptyRow), false, false, true, 0, true},
        {"CR LF line ends", oneBlockRow + "\r\n" + rows(31, emptyRow), false, false, false, 0,
         false},
        {"a tab and a letter", "1\t" + std::string(22, '0') + "A\n" + rows(31, emptyRow), false,
         false, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelCheck check = checkLevelBytes(c.bytes);
        EXPECT_EQ(check.isShort(), c.isShort);
        EXPECT_EQ(check.isLong(), c.isLong);
        EXPECT_EQ(check.isEmpty(), c.isEmpty);
        EXPECT_EQ(check.strayCount, c.strays);
        EXPECT_EQ(check.hasProblem(), c.hasProblem);
    }
}

TEST(LevelCheck, AStrayByteIsPlacedByLineAndColumn) {
    std::string level =
        rows(2, emptyRow) + "00x" + std::string(21, '0') + "\n" + rows(29, emptyRow);
    LevelCheck check = checkLevelBytes(level);
    ASSERT_EQ(check.strays.size(), 1u);
    // Lines and columns count from 1: two full rows come first, then two zeros before the x.
    EXPECT_EQ(check.strays[0].line, 3);
    EXPECT_EQ(check.strays[0].column, 3);
    EXPECT_EQ(check.strays[0].byte, 'x');
    EXPECT_EQ(check.text.blocks, 1) << "the game reads the letter as a plain block";
    EXPECT_EQ(check.text.cellsAfterGrid, 0);
}

TEST(LevelCheck, ListsTheFirstFewStraysAndCountsTheRest) {
    std::string level = rows(32, std::string(24, '0') + "!!!");
    LevelCheck check = checkLevelBytes(level);
    // 32 rows with 3 strays each make 96. The count covers them all, while the list stops at 5.
    EXPECT_EQ(check.strayCount, 96);
    EXPECT_EQ(check.strays.size(), 5u);
    EXPECT_FALSE(check.isLong()) << "bytes below the digit 0 are spacing, not cells";
}

TEST(LevelCheck, AStrayByteIsNamedByNumberAndShownOnlyWhenPrintable) {
    struct Case {
        int byte;
        const char* report;
    };
    // The bytes sit on both sides of each limit. 47 and 58 are the neighbours of the digits: below
    // them a byte is skipped, above them it is read as a block. 126 is the last one shown as a
    // character, and 128 and 255 must be reported as positive numbers.
    const Case cases[] = {
        {'A', "l.txt: line 3, column 5: byte 65 'A' is not a digit, space or line end (read as a "
              "plain block)\n"},
        {'!', "l.txt: line 3, column 5: byte 33 '!' is not a digit, space or line end (skipped)\n"},
        {'/', "l.txt: line 3, column 5: byte 47 '/' is not a digit, space or line end (skipped)\n"},
        {':', "l.txt: line 3, column 5: byte 58 ':' is not a digit, space or line end (read as a "
              "plain block)\n"},
        {'~', "l.txt: line 3, column 5: byte 126 '~' is not a digit, space or line end (read as a "
              "plain block)\n"},
        {0x7f, "l.txt: line 3, column 5: byte 127 is not a digit, space or line end (read as a "
               "plain block)\n"},
        {0x80, "l.txt: line 3, column 5: byte 128 is not a digit, space or line end (read as a "
               "plain block)\n"},
        {0xff, "l.txt: line 3, column 5: byte 255 is not a digit, space or line end (read as a "
               "plain block)\n"},
        {'\t', "l.txt: line 3, column 5: byte 9 is not a digit, space or line end (skipped)\n"},
        {0x1f, "l.txt: line 3, column 5: byte 31 is not a digit, space or line end (skipped)\n"},
        {0, "l.txt: line 3, column 5: byte 0 is not a digit, space or line end (skipped)\n"},
    };
    for (const Case& c : cases) {
        LevelCheck check;
        // A full grid with one block keeps the short and empty lines out of the report, which
        // leaves just the line about the stray.
        check.text.cellsRead = 768;
        check.text.blocks = 1;
        check.strays = {{3, 5, c.byte}};
        check.strayCount = 1;
        EXPECT_EQ(levelProblems("l.txt", check), c.report) << c.byte;
    }
}

TEST(LevelCheck, ReportsEachProblemOnALineOfItsOwnInAFixedOrder) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* report;
    };
    // The order is short or long first, then the strays, then empty. The second text has three
    // zeros, hence 3 cells, and seven strays, a tab and six exclamation marks: five are listed and
    // the other 2 go into the closing count.
    const Case cases[] = {
        {"a sound level", rows(31, emptyRow) + rows(1, oneBlockRow), ""},
        {"a short file of strays and no block", "0\t!!!!!!0\n0",
         "l.txt: short: 3 cells of 768; the rest of the grid stays empty\n"
         "l.txt: line 1, column 2: byte 9 is not a digit, space or line end (skipped)\n"
         "l.txt: line 1, column 3: byte 33 '!' is not a digit, space or line end (skipped)\n"
         "l.txt: line 1, column 4: byte 33 '!' is not a digit, space or line end (skipped)\n"
         "l.txt: line 1, column 5: byte 33 '!' is not a digit, space or line end (skipped)\n"
         "l.txt: line 1, column 6: byte 33 '!' is not a digit, space or line end (skipped)\n"
         "l.txt: and 2 more such bytes\n"
         "l.txt: empty: no block, so the level is passed over at once\n"},
        {"a 33rd row", rows(32, oneBlockRow) + "11\n",
         "l.txt: long: 2 more cells after the 768th, never read\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levelProblems("l.txt", checkLevelBytes(c.bytes)), c.report) << c.what;
}
