/*
 * Exercises the byte stream that openFile returns: reading by line and by byte, what counts as the
 * end, which files open, and what happens when a file shrinks during reading. The two numbers
 * after the path ask for reading and for writing. A stream at its normal end gives empty values
 * without failing, while a file cut short behind it throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/platform.h"

namespace {

std::string fileWith(const std::string& name, const std::string& bytes) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("brickfall-stream-" + name)).string();
    // A copy left by an earlier run may be read-only, as OpenRules makes one, and could then
    // refuse to be overwritten. Removing it first avoids that.
    std::filesystem::remove(path);
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before the path is handed out.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace

TEST(FileStream, ReadLineDropsCarriageReturnsAndEndsAtLineFeedOrNul) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The NUL case gives its length, 5, since a plain literal would stop at "ab". A final line
    // feed ends its line without starting another, so "d\n" adds one entry, and an empty file
    // gives no lines. Spaces and bytes above 127 stay as they are.
    const Case cases[] = {
        {"abc\r\n", {"abc"}},
        {"abc", {"abc"}},
        {std::string("ab\0cd", 5), {"ab", "cd"}},
        {"a\r\rb\nc\n\nd\n", {"ab", "c", "", "d"}},
        {"\xff\x80 x \n", {"\xff\x80 x "}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Stream* stream = openFile(fileWith("lines", c.bytes), 1, 0);
        ASSERT_NE(stream, nullptr);
        std::vector<std::string> lines;
        while (!endOfFile(stream))
            lines.push_back(readLine(stream));
        EXPECT_EQ(lines, c.lines) << c.bytes;
        EXPECT_EQ(readLine(stream), "") << "at the end a read gives an empty text";
        closeFile(stream);
    }
}

TEST(FileStream, ReadByteGivesZeroAgainAndAgainAtTheEnd) {
    Stream* stream = openFile(fileWith("bytes", "\x01\xff"), 1, 1);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(readByte(stream), 1);
    EXPECT_EQ(endOfFile(stream), 0);
    EXPECT_EQ(readByte(stream), 255);
    // The end shows as soon as the last byte has been read, with no failed read needed first.
    EXPECT_EQ(endOfFile(stream), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readByte(stream), 0);
    EXPECT_EQ(stream->position, 2);
    closeFile(stream);
}

TEST(FileStream, OpenRules) {
    std::string missing =
        (std::filesystem::temp_directory_path() / "brickfall-stream-missing").string();
    std::filesystem::remove(missing);
    EXPECT_EQ(openFile(missing, 1, 1), nullptr);
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a missing file is not created";

    std::string readOnly = fileWith("readonly", "x");
    chmod(readOnly.c_str(), 0444);
    EXPECT_EQ(openFile(readOnly, 1, 1), nullptr) << "read and write asked of a read-only file";
    Stream* reading = openFile(readOnly, 1, 0);
    ASSERT_NE(reading, nullptr) << "reading alone is fine";
    EXPECT_EQ(readByte(reading), 'x');
    closeFile(reading);

    std::string path = fileWith("slashes", "y");
    std::string backslashed = path;
    // On POSIX a backslash is an ordinary character in a name, so this path opens only if openFile
    // turns it back into slashes.
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    Stream* stream = openFile(backslashed, 1, 0);
    ASSERT_NE(stream, nullptr) << "backslashes count as slashes";
    closeFile(stream);
}

TEST(FileStream, AFileThatShrinksUnderTheReaderIsAReadError) {
    std::string path = fileWith("shrinks", "abcdef");
    Stream* stream = openFile(path, 1, 0);
    ASSERT_NE(stream, nullptr);
    // The stream was opened on six bytes and two remain. The third read falls inside the original
    // length, so it must throw and not give the 0 of a normal end.
    std::filesystem::resize_file(path, 2);
    EXPECT_EQ(readByte(stream), 'a');
    EXPECT_EQ(readByte(stream), 'b');
    try {
        readByte(stream);
        FAIL() << "expected a read error";
    } catch (const PlatformError& error) {
        EXPECT_STREQ(error.what(), "Error reading from stream");
    }
    closeFile(stream);
}
