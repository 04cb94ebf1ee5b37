/*
 * Checks the level parser on byte strings in memory, first byte by byte and then through the
 * loader. parse feeds a whole string to readLevelByte and returns the LevelText it fills: the
 * cells, the counts and the blocks for each capsule kind. readLevelCells fills the global grid and
 * blocksLeft from a stream instead, and unlike the parser it stops at the last cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/file_bytes.h"
#include "playfield/level_files.h"
#include "playfield/level_text.h"
#include "state/game_lifetimes.h"

namespace {

std::string zeros(int count) {
    return std::string(static_cast<std::size_t>(count), '0');
}

LevelText parse(const std::string& bytes) {
    LevelText text;
    // Going through unsigned char keeps 0xFF at 255, which gives cell 255 - 48 = 207; a signed
    // char would hold -1.
    for (unsigned char byte : bytes)
        readLevelByte(text, byte);
    return text;
}

// The kinds counted, by letter: the kinds with no block are left out.
std::map<char, int> countedKinds(const LevelText& text) {
    std::map<char, int> counted;
    for (const CapsuleKind& kind : capsuleKinds)
        if (int count = text.capsules[capsuleKindIndex(kind)])
            counted[kind.letter] = count;
    return counted;
}

} // namespace

TEST(LevelText, ReadsCellsAsTheGameDoes) {
    struct Case {
        const char* what;
        std::string bytes;
        int cellsRead, cellsAfterGrid, blocks;
        std::vector<int> firstCells;
        int lastCell;
        std::map<char, int> capsules; // blocks of each kind released, by letter
    };
    // Bytes below '0' take no cell, and several inputs are padded with zeros to exactly 768 cells:
    // 10 digits and 758, or 3 high bytes and 765. The smaller cases show 2 releasing E, 7
    // releasing P and 8 releasing X, while 1 and the values from 10 up release nothing.
    const Case cases[] = {
        {"every digit",
         "0123456789" + zeros(758),
         768,
         0,
         9,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         0,
         {{'E', 1}, {'C', 1}, {'D', 1}, {'S', 1}, {'L', 1}, {'P', 1}, {'X', 1}}},
        {"spacing: CR LF, space, tab, '!', '/', NUL",
         "1\r\n \t!/" + std::string(1, '\0') + "2" + zeros(766),
         768,
         0,
         2,
         {1, 2, 0},
         0,
         {{'E', 1}}},
        {"bytes above the digit 9 are plain blocks",
         ":A\xFF" + zeros(765),
         768,
         0,
         3,
         {10, 17, 207, 0},
         0,
         {}},
        {"a byte-order mark is three blocks",
         "\xEF\xBB\xBF"
         "8" +
             zeros(764),
         768,
         0,
         4,
         {191, 139, 143, 8, 0},
         0,
         {{'X', 1}}},
        {"the last cell", zeros(767) + "7", 768, 0, 1, {0}, 7, {{'P', 1}}},
        {"a short file", "11\n1", 3, 0, 3, {1, 1, 1, 0}, 0, {}},
        {"an empty file", "", 0, 0, 0, {0}, 0, {}},
        {"cells past the grid are counted, not kept",
         zeros(768) + "12\n3 ",
         768,
         3,
         0,
         {0, 0},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelText text = parse(c.bytes);
        EXPECT_EQ(text.cellsRead, c.cellsRead);
        EXPECT_EQ(text.cellsAfterGrid, c.cellsAfterGrid);
        EXPECT_EQ(text.blocks, c.blocks);
        EXPECT_EQ(std::vector<int>(text.cells, text.cells + c.firstCells.size()), c.firstCells);
        EXPECT_EQ(text.cells[767], c.lastCell);
        EXPECT_EQ(countedKinds(text), c.capsules);
    }
}

TEST(LevelText, TheLoaderReadsNoBytePastTheLastCell) {
    struct Case {
        const char* what;
        std::string bytes;
        long bytesRead;
        int blocksLeft;
    };
    const Case cases[] = {
        {"a 33rd row", zeros(767) + "1\n" + std::string(24, '1') + "\n", 768, 1},
        {"spacing after the last cell", zeros(767) + "1\r\n", 768, 1},
        {"a short file is read to its end", "1 1\n", 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameState();
        std::fill(std::begin(grid), std::end(grid), 5); // the last level's cells
        const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        Stream* stream = openByteStream(data, c.bytes.size());
        readLevelCells(stream);
        // The position is read before closeFile ends the stream. In the first case 767 zeros and a
        // 1 make 768 bytes, and the line break and extra row stay unread.
        EXPECT_EQ(stream->position, c.bytesRead);
        closeFile(stream);
        EXPECT_EQ(blocksLeft, c.blocksLeft);
        // A stale 5 counts as a block here: after the two cells of "1 1", the other 766 left in
        // place would make the count 768 instead of 2.
        auto isBlock = [](int cell) { return cell > 0; };
        EXPECT_EQ(std::count_if(std::begin(grid), std::end(grid), isBlock), c.blocksLeft)
            << "no cell of the last level is left";
    }
}
