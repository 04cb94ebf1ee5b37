// The recording file on disk: a new recording is written beside the old one
// and takes its name only when it is closed whole, so a kill in the middle
// leaves the old game as it was and the new one readable up to its cut; a
// FIFO, a device or a folder is refused, never waited on.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "platform/replay/input_tape.h"

namespace fs = std::filesystem;

namespace {

class InputTape : public ::testing::Test {
  protected:
    fs::path folder;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brickfall-tape-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A recording of one clock reading, opened and written but not closed.
    static void startRecording(TapeWriter& tape, const fs::path& file, int clock) {
        openTapeForWriting(tape, file.string(), "test", RecordedOptions{});
        writeTapeInput(tape, TapeEntry::clock, clock);
        ASSERT_TRUE(flushTape(tape));
    }
    static std::int64_t firstClockIn(const fs::path& file) {
        TapeReader reader;
        openTapeForReading(reader, file.string());
        return readTapeInput(reader, TapeEntry::clock);
    }
};

// The message of the TapeError `action` throws, in a child process that is
// killed if it waits longer than a few seconds (as on a FIFO with no writer):
// "" when it threw none, "waited" when it hung.
std::string refusalWithin(void (*action)(const std::string&), const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        alarm(10); // a deadline, not a wait: kills a child that hangs, far beyond any real open
        std::string said;
        try {
            action(path);
        } catch (const TapeError& error) {
            said = error.what();
        }
        ssize_t written = write(pipeEnds[1], said.data(), said.size());
        _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? "waited" : said;
}

void readRecording(const std::string& path) {
    TapeReader reader;
    openTapeForReading(reader, path);
}

void writeRecording(const std::string& path) {
    TapeWriter writer;
    openTapeForWriting(writer, path, "test", RecordedOptions{});
    closeTape(writer, true);
}

} // namespace

TEST_F(InputTape, ANewRecordingTakesTheOldOnesNameOnlyWhenClosedWhole) {
    fs::path precious = folder / "precious.bfr";
    TapeWriter first;
    startRecording(first, precious, 111);
    ASSERT_TRUE(closeTape(first, true));
    std::string old = bytesOf(precious);

    TapeWriter second;
    startRecording(second, precious, 222);
    EXPECT_EQ(bytesOf(precious), old) << "the old recording is kept while the new one is made";
    EXPECT_TRUE(fs::exists(folder / "precious.bfr.partial"));
    ASSERT_TRUE(closeTape(second, true));
    EXPECT_EQ(firstClockIn(precious), 222);
    EXPECT_FALSE(fs::exists(folder / "precious.bfr.partial"));
}

TEST_F(InputTape, AKillInTheMiddleLeavesTheOldGameWholeAndTheNewOneReadableToItsCut) {
    fs::path precious = folder / "precious.bfr";
    TapeWriter first;
    startRecording(first, precious, 111);
    ASSERT_TRUE(closeTape(first, true));

    pid_t child = fork();
    if (child == 0) {
        TapeWriter second;
        startRecording(second, precious, 222);
        raise(SIGKILL); // as `kill -9` in the middle of a game
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(firstClockIn(precious), 111);
    EXPECT_EQ(firstClockIn(folder / "precious.bfr.partial"), 222);
}

TEST_F(InputTape, AFifoADeviceOrAFolderIsRefusedNotWaitedOn) {
    fs::path fifo = folder / "game.bfr";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder / "a folder.bfr");
    struct Case {
        void (*action)(const std::string&);
        std::string path;
        std::string refusal;
    };
    const Case cases[] = {
        {readRecording, fifo.string(), ": cannot be read: not a regular file"},
        {writeRecording, fifo.string(), ": cannot be written: not a regular file"},
        {writeRecording, "/dev/null", ": cannot be written: not a regular file"},
        {readRecording, (folder / "a folder.bfr").string(),
         ": cannot be read: a folder, not a recording"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalWithin(c.action, c.path), c.path + c.refusal);
    EXPECT_FALSE(fs::exists(folder / "game.bfr.partial")) << "a refused recording leaves nothing";
}

// A recording that echoes megabytes (its first line, a path it names) is
// said in a line of a sane length, its start and end kept.
TEST_F(InputTape, AHugeNameInARecordingIsCutInTheMiddleOfTheLine) {
    fs::path file = folder / "huge.bfr";
    gzFile out = gzopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::string first = "brickfall-replay 99" + std::string(20 * 1024 * 1024, 'x') + "end";
    ASSERT_EQ(gzwrite(out, first.data(), static_cast<unsigned>(first.size())),
              static_cast<int>(first.size()));
    gzputs(out, "\n");
    gzclose(out);
    try {
        TapeReader reader;
        openTapeForReading(reader, file.string());
        FAIL() << "read";
    } catch (const TapeError& error) {
        std::string line = error.what();
        EXPECT_LT(line.size(), file.string().size() + 250);
        EXPECT_NE(line.find("(brickfall-replay 99xxx"), std::string::npos) << line;
        EXPECT_NE(line.find("xxx...xxx"), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.size() - 7), "xxxend)") << line;
    }
}
