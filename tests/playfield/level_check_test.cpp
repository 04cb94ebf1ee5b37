/*
 * Checks the level checker at three depths. The first tests hand level text to checkLevelBytes and
 * look at the counts, stray bytes and uneven rows it finds, or at the report levelProblems makes
 * of them. The next takes single set list names to setListNameProblems. The last ones write a set
 * list and levels through the game fixture, then compare the play run's warning from
 * firstLevelSetProblem with the output and exit status of checkLevelSet, down to the rows of its
 * table.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "playfield/level_check.h"
#include "state/capsule_kinds.h"

namespace {

// Each row gets its own line end, the last one too, so results can be joined with + and line
// numbers stay easy to count.
std::string rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += row + "\n";
    return text;
}

// A row is 24 cells, and 32 of them fill the 768 cells of the grid.
const std::string emptyRow(24, '0');
const std::string oneBlockRow = "1" + std::string(23, '0');

} // namespace

TEST(LevelCheck, CountsCellsBlocksAndEachCapsuleKind) {
    // Nine blocks and 15 empty cells make the first row. The 8 stands twice, so its kind must be
    // counted twice, while the closing 1 is a block without a capsule.
    std::string level = "234567881" + std::string(15, '0') + "\n" + rows(31, emptyRow);
    LevelCheck check = checkLevelBytes(level);
    EXPECT_EQ(check.text.cellsRead, 768);
    EXPECT_EQ(check.text.blocks, 9);
    std::map<char, int> counted;
    // Kinds with a count of 0 are left out of the map, so a kind that was counted by mistake would
    // show up as an extra entry.
    for (const CapsuleKind& kind : capsuleKinds)
        if (int count = check.text.capsules[capsuleKindIndex(kind)])
            counted[kind.letter] = count;
    EXPECT_EQ(counted, (std::map<char, int>{
                           {'E', 1}, {'C', 1}, {'D', 1}, {'S', 1}, {'L', 1}, {'P', 1}, {'X', 2}}));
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
    // Each case has its own mix of findings: 31 rows are 744 cells and so short, while a 33rd row
    // adds 24 cells past the grid. In the last case the tab takes no cell but the letter does, so
    // 1 + 22 + 1 still makes a row of 24 and the two strays are the whole problem.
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
    // The x stands in for one digit: 2 + 1 + 21 is 24 cells, so the row keeps its length. Lines
    // and columns are counted from 1.
    std::string level =
        rows(2, emptyRow) + "00x" + std::string(21, '0') + "\n" + rows(29, emptyRow);
    LevelCheck check = checkLevelBytes(level);
    ASSERT_EQ(check.strays.size(), 1u);
    EXPECT_EQ(check.strays[0].line, 3);
    EXPECT_EQ(check.strays[0].column, 3);
    EXPECT_EQ(check.strays[0].byte, 'x');
    EXPECT_EQ(check.text.blocks, 1) << "the game reads the letter as a plain block";
    EXPECT_EQ(check.text.cellsAfterGrid, 0);
}

TEST(LevelCheck, ListsTheFirstFewStraysAndCountsTheRest) {
    // Three strays on each of 32 rows make 96. The list stops at five, so strayCount, not the size
    // of the list, is the true total.
    std::string level = rows(32, std::string(24, '0') + "!!!");
    LevelCheck check = checkLevelBytes(level);
    EXPECT_EQ(check.strayCount, 96);
    EXPECT_EQ(check.strays.size(), 5u);
    EXPECT_FALSE(check.isLong()) << "bytes below the digit 0 are spacing, not cells";
}

TEST(LevelCheck, AStrayByteIsNamedByNumberAndShownOnlyWhenPrintable) {
    struct Case {
        // The byte is an int from 0 to 255, so that 0x80 and 0xff are reported as 128 and 255 and
        // not as negative numbers.
        int byte;
        const char* report;
    };
    // The cases sit on both sides of each limit. '/' is 47, just below the digits, and is skipped;
    // ':' is 58, just above them, and becomes a plain block. '~' is 126, the last printable byte,
    // so from 127 on the number stands alone, as it does for control bytes.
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
        // A full grid with one block has no other problem, so the report holds the stray's line
        // and nothing else.
        check.text.cellsRead = 768;
        check.text.blocks = 1;
        check.strays = {{3, 5, c.byte}};
        // The count is a field apart from the list and has to be set with it.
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
    const Case cases[] = {
        {"a sound level", rows(31, emptyRow) + rows(1, oneBlockRow), ""},
        {"a short file of strays and no block", "0\t!!!!!!0\n0",
         "l.txt: short: 3 cells of 768; the rest of the grid stays empty\n"
         "l.txt: line 1: 2 cells, not 24; every row after it is shifted\n"
         "l.txt: line 2: 1 cell, not 24\n"
         "l.txt: line 1, column 2: byte 9 is not a digit, space or line end (skipped)\n"
         "l.txt: line 1, column 3: byte 33 '!' is not a digit, space or line end (skipped)\n"
         "l.txt: line 1, column 4: byte 33 '!' is not a digit, space or line end (skipped)\n"
         "l.txt: line 1, column 5: byte 33 '!' is not a digit, space or line end (skipped)\n"
         "l.txt: line 1, column 6: byte 33 '!' is not a digit, space or line end (skipped)\n"
         "l.txt: and 2 more such bytes\n"
         "l.txt: empty: no block, so the level is passed over at once\n"},
        {"a 33rd row", rows(32, oneBlockRow) + "11\n",
         "l.txt: long: 2 more cells after the 768th, never read\n"
         "l.txt: line 33: 2 cells, not 24\n"},
        {"seven rows of 23", rows(7, oneBlockRow.substr(0, 23)) + rows(25, emptyRow),
         "l.txt: short: 761 cells of 768; the rest of the grid stays empty\n"
         "l.txt: line 1: 23 cells, not 24; every row after it is shifted\n"
         "l.txt: line 2: 23 cells, not 24; every row after it is shifted\n"
         "l.txt: line 3: 23 cells, not 24; every row after it is shifted\n"
         "l.txt: line 4: 23 cells, not 24; every row after it is shifted\n"
         "l.txt: line 5: 23 cells, not 24; every row after it is shifted\n"
         "l.txt: and 2 more such lines\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levelProblems("l.txt", checkLevelBytes(c.bytes)), c.report) << c.what;
}

// The game reads 24 cells a row whatever the lines say, so a line of any
// other count shifts every row after it; only a designer's lines show it.
TEST(LevelCheck, FindsEachLineOfCellsThatIsNotARow) {
    struct Case {
        const char* what;
        std::string bytes;
        // Lines are expected in file order; a line of exactly 24 cells, or with none, must not
        // appear.
        std::vector<std::pair<int, int>> uneven; // line, cells
        bool hasProblem;
    };
    // Turns each line end into CR LF, to show that the CR is neither a cell nor a stray.
    auto crlf = [](const std::string& text) {
        std::string out;
        for (char c : text)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    // Each of these carries its own line end, unlike oneBlockRow and emptyRow, so they are joined
    // to rows() as they are.
    const std::string row25 = oneBlockRow + "0\n", row23 = std::string(23, '0') + "\n";
    // In the first case 25 and 23 cells cancel out to a grid of 768, so neither isShort nor isLong
    // could reveal the shift. Blank lines and lines of spaces hold no cells and pass. The '!' case
    // has no uneven row, yet has a problem, because the byte is still a stray.
    const Case cases[] = {
        {"a row of 25, then one of 23",
         rows(2, oneBlockRow) + row25 + rows(2, emptyRow) + row23 + rows(26, emptyRow),
         {{3, 25}, {6, 23}},
         true},
        {"one long last row", rows(31, oneBlockRow) + oneBlockRow + "1\n", {{32, 25}}, true},
        {"a short row", rows(10, oneBlockRow) + row23 + rows(21, emptyRow), {{11, 23}}, true},
        {"blank and spaced lines between rows",
         rows(16, oneBlockRow) + "\n   \n\n" + rows(16, emptyRow),
         {},
         false},
        {"CR LF rows", crlf(rows(32, oneBlockRow)), {}, false},
        {"CR LF rows, one of 25",
         crlf(rows(2, oneBlockRow) + row25 + rows(29, emptyRow)),
         {{3, 25}},
         true},
        {"a letter is a cell of its row",
         oneBlockRow + "A\n" + rows(31, emptyRow),
         {{1, 25}},
         true},
        {"a '!' is not", oneBlockRow + "!\n" + rows(31, emptyRow), {}, true},
        {"the grid on one line", std::string(768, '1'), {{1, 768}}, true},
        {"the last row without its line end", rows(31, emptyRow) + oneBlockRow, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelCheck check = checkLevelBytes(c.bytes);
        std::vector<std::pair<int, int>> uneven;
        for (const UnevenRow& row : check.unevenRows)
            uneven.push_back({row.line, row.cells});
        EXPECT_EQ(uneven, c.uneven);
        // All the cases stay below the five rows that are listed, so the count and the list must
        // agree here.
        EXPECT_EQ(check.unevenRowCount, static_cast<int>(c.uneven.size()));
        EXPECT_EQ(check.hasProblem(), c.hasProblem);
    }
}

TEST(LevelCheck, ListsTheFirstFewUnevenRowsAndCountsTheRest) {
    LevelCheck check = checkLevelBytes(rows(32, oneBlockRow + "1"));
    EXPECT_EQ(check.unevenRowCount, 32);
    EXPECT_EQ(check.unevenRows.size(), 5u);
    EXPECT_EQ(check.unevenRows.back().line, 5);
}

TEST(LevelCheck, ASetListNameIsTakenAsItStands) {
    struct Case {
        std::string name;
        const char* report;
    };
    // Spaces and tabs at the ends are kept, not trimmed, so they are reported as part of the name.
    // A name with both gets one message that joins the two, and a name of nothing else gets a
    // message of its own. A tab is shown as \x09, since it could not be seen between the quotes.
    // Spaces inside a name are no problem.
    const Case cases[] = {
        {"", "s.txt: line 4: blank line: an empty name, so the game looks for a level file named "
             "\".txt\"\n"},
        {" spaced", "s.txt: line 4: \" spaced\" begins with a space, which the game keeps as part "
                    "of the file name\n"},
        {"trailing ", "s.txt: line 4: \"trailing \" ends with a space, which the game keeps as "
                      "part of the file name\n"},
        {"\tboth ", "s.txt: line 4: \"\\x09both \" begins with a tab and ends with a space, which "
                    "the game keeps as part of the file name\n"},
        {"  ", "s.txt: line 4: \"  \" holds only spaces or tabs, which the game takes for a file "
               "name\n"},
        {"\x1b[2J", ""},   // printable when reported for other reasons: SetListNamesNoFile
        {"# comment", ""}, // a name like any other: whether it is a file is the walk's to say
        {"two words", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setListNameProblems("s.txt", 4, c.name), c.report) << c.name;
}

namespace {

class LevelCheckSet : public GameTest {
  protected:
    // The checker's exit status and what it printed.
    int check(std::string& output) {
        ::testing::internal::CaptureStdout();
        // The capture must be ended before returning: googletest allows one capture of stdout at a
        // time, and a test may call this once for every case.
        int status = checkLevelSet();
        output = ::testing::internal::GetCapturedStdout();
        return status;
    }
};

} // namespace

// The warning of a play run and the checker agree: the warning is the
// checker's first line, and neither leaves the set list read, which the game
// reads again as it starts (so a recording notes the file).
TEST_F(LevelCheckSet, TheFirstProblemIsTheCheckersFirstLine) {
    struct Case {
        const char* what;
        std::string setList;
        std::string firstProblem;
    };
    const Case cases[] = {
        {"all fine", "a\nb\n", ""},
        {"CR LF line ends", "a\r\nb\r\n", ""},
        {"a blank line", "a\n\nb\n",
         "resources/setlist.txt: line 2: blank line: an empty name, so the game looks for a level "
         "file named \".txt\""},
        {"a leading space, the file there", "a\n spaced\n",
         "resources/setlist.txt: line 2: \" spaced\" begins with a space, which the game keeps as "
         "part of the file name"},
        {"a trailing space", "trailing \na\n",
         "resources/setlist.txt: line 1: \"trailing \" ends with a space, which the game keeps as "
         "part of the file name"},
        {"a comment", "# comment\na\n",
         "resources/setlist.txt: line 1: no level named \"# comment\": there is no file "
         "resources/# comment.txt"},
        {"a level's problem, in set list order", "a\nshifted\n\n",
         "resources/shifted.txt: line 3: 25 cells, not 24; every row after it is shifted"},
    };
    writeLevel("a", levelText({"1"}));
    writeLevel("b", levelText({"11"}));
    // The file has the space in its name, so the name itself is the one thing left to report.
    writeLevel(" spaced", levelText({"1"}));
    writeLevel("shifted", oneBlockRow + "\n" + emptyRow + "\n" + emptyRow + "0\n" +
                              std::string(23, '0') + "\n" + rows(28, emptyRow));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSetList(c.setList);
        EXPECT_EQ(firstLevelSetProblem(), c.firstProblem);
        // The game must find the list unread when it starts, so this is checked after the warning
        // and again after the checker.
        EXPECT_EQ(setList.count(), 0);
        std::string output;
        EXPECT_EQ(check(output), c.firstProblem.empty() ? 0 : 1) << output;
        // rfind from position 0 tests what the output begins with. With no problem to print, it
        // begins with the blank line and the table's heading.
        EXPECT_EQ(output.rfind(c.firstProblem.empty() ? "\nlevel" : c.firstProblem + "\n", 0), 0u)
            << output;
        EXPECT_EQ(setList.count(), 0);
    }
}

TEST_F(LevelCheckSet, ANameThatIsNoFileIsSaidOnceWithTheFileLookedFor) {
    writeSetList("\x1b[2J\n\n");
    std::string output;
    EXPECT_EQ(check(output), 1);
    // All that comes before the table is compared, so a second message about either name, such as
    // one more for the missing ".txt", would fail here.
    EXPECT_EQ(output.substr(0, output.find("\n\nlevel")),
              "resources/setlist.txt: line 1: no level named \"\\x1B[2J\": there is no file "
              "resources/\\x1B[2J.txt\n"
              "resources/setlist.txt: line 2: blank line: an empty name, so the game looks for a "
              "level file named \".txt\"");
    EXPECT_NE(output.find("no file\n"), std::string::npos) << "the table's state: " << output;
    EXPECT_NE(output.find("2 levels, 2 with a problem\n"), std::string::npos) << output;
}

// What the game says itself as it starts, the warning leaves to it.
TEST_F(LevelCheckSet, NoWarningWhenTheSetListCannotBeReadOrNamesNoLevel) {
    // The order matters: no set list has been written yet at this point.
    EXPECT_EQ(firstLevelSetProblem(), "") << "no set list";
    writeSetList("");
    EXPECT_EQ(firstLevelSetProblem(), "") << "an empty set list";
    std::string output;
    // The checker, unlike the warning, does report an empty set list, and fails with 1. No table
    // follows.
    EXPECT_EQ(check(output), 1);
    EXPECT_EQ(output, "resources/setlist.txt: names no level\n");
}

namespace {

// The words of one row of the checker's table, which starts after the blank
// line that ends the problems; the row of the level numbered `number`.
std::vector<std::string> tableRow(const std::string& output, int number) {
    // Without a table, find gives npos and substr throws std::out_of_range, which fails the test.
    std::istringstream lines(output.substr(output.find("\nlevel")));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        // Words are split at white space, so the widths of the columns do not matter, but a state
        // such as "no file" comes back as two words.
        std::vector<std::string> row{std::istream_iterator<std::string>(words), {}};
        // The text starts with the line end before the heading, so the first line read is empty
        // and row[0] must not be touched there.
        if (!row.empty() && row[0] == std::to_string(number))
            return row;
    }
    // With no such row the result is empty, which matches none of the rows expected below.
    return {};
}

} // namespace

// The table is what a designer reads to see each level's make-up at a glance:
// every level that could be read shows its counts, whatever its problems, and
// only a level with no file (or none readable) shows dashes.
TEST_F(LevelCheckSet, TheTableCountsEachReadableLevelAndDashesTheRest) {
    // Three blocks with the first capsule kind's cell, one with the last's.
    const CapsuleKind& first = capsuleKinds[0];
    // Taking the first and last entries from the table of kinds, not fixed digits, keeps the test
    // right when kinds are added or reordered.
    const CapsuleKind& last = capsuleKinds[std::size(capsuleKinds) - 1];
    // The two closing 1s are plain blocks, so the row has 3 + 1 + 2 = 6 blocks.
    std::string cells = std::string(3, static_cast<char>('0' + first.cell)) +
                        static_cast<char>('0' + last.cell) + "11";
    writeLevel("mixed", levelText({cells}));
    // Three rows are too few, so the level has a problem but can still be counted: 72 cells and
    // one block.
    writeLevel("short", oneBlockRow + "\n" + rows(2, emptyRow));
    writeSetList("mixed\ngone\nshort\n");
    std::string output;
    EXPECT_EQ(check(output), 1) << output;

    // Builds the words expected in a row: number, name, cells, blocks, one count for each kind in
    // the order of capsuleKinds, then the state.
    auto countsRow = [](const char* number, const char* name, int cellsRead, int blocks,
                        int firstCount, int lastCount, const char* state) {
        std::vector<std::string> row = {number, name, std::to_string(cellsRead),
                                        std::to_string(blocks)};
        // The loop must go by reference, since the first and last kinds are recognised by their
        // addresses; a copy would match neither and give 0.
        for (const CapsuleKind& kind : capsuleKinds)
            row.push_back(std::to_string(&kind == &capsuleKinds[0] ? firstCount
                                         : &kind == &capsuleKinds[std::size(capsuleKinds) - 1]
                                             ? lastCount
                                             : 0));
        row.push_back(state);
        return row;
    };
    EXPECT_EQ(tableRow(output, 1), countsRow("1", "mixed", gridCells, 6, 3, 1, "ok")) << output;
    // The dashes stand for cells and blocks; the capsule columns add no words, so the state
    // follows at once.
    EXPECT_EQ(tableRow(output, 2), (std::vector<std::string>{"2", "gone", "-", "-", "no", "file"}))
        << output;
    EXPECT_EQ(tableRow(output, 3), countsRow("3", "short", 3 * gridColumns, 1, 0, 0, "problem"))
        << output;
}
