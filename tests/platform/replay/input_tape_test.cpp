// The recording file on disk: a new recording is written beside the old one
// and takes its name only when it is closed whole, so a kill in the middle
// leaves the old game as it was and the new one readable up to its cut; a
// FIFO, a device or a folder is refused, never waited on; what an earlier
// game left is kept, a second copy at the same name refused, and only a
// recording replaced. And the files a recording read, which a replay takes
// as a set.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "platform/replay/input_tape.h"
#include "tape_folder.h"

namespace fs = std::filesystem;

namespace {

class InputTape : public TapeFolder {
  protected:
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
    // A whole recording of one clock reading.
    static void makeRecording(const fs::path& file, int clock) {
        TapeWriter tape;
        startRecording(tape, file, clock);
        ASSERT_TRUE(closeTape(tape, true));
    }
    // What a game killed in its middle leaves: PATH.partial, cut, unlocked.
    static void crashWhileRecording(const fs::path& file, int clock) {
        pid_t child = fork();
        if (child == 0) {
            TapeWriter tape;
            startRecording(tape, file, clock);
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // Every file in the folder with its bytes.
    std::map<std::string, std::string> filesThere() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = bytesOf(entry.path());
        return files;
    }
};

// The TapeError a new recording at `path` is refused with; "" when it starts
// (and is then closed whole).
std::string refusalOfRecordingTo(const fs::path& path, bool mayReplaceAnyFile = false) {
    try {
        TapeWriter tape;
        openTapeForWriting(tape, path.string(), "test", RecordedOptions{}, mayReplaceAnyFile);
        writeTapeInput(tape, TapeEntry::clock, 333);
        EXPECT_TRUE(closeTape(tape, true));
        return "";
    } catch (const TapeError& error) {
        return error.what();
    }
}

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

// The files a game read, as a replay checks them: in any order, with files the
// recording never read let through, and each one it read needed, with its
// bytes, by the next input the recording holds after it.
TEST_F(InputTape, AReplayNeedsTheFilesTheRecordingReadNotTheirOrderNorOnlyThose) {
    fs::path file = folder / "files.bfr";
    TapeWriter writer;
    openTapeForWriting(writer, file.string(), "test", RecordedOptions{});
    writeTapeFile(writer, "a.png", 1);
    writeTapeFile(writer, "b.wav", 2);
    writeTapeInput(writer, TapeEntry::clock, 10);
    writeTapeFile(writer, "level.txt", 3);
    writeTapeInput(writer, TapeEntry::clock, 20);
    writeTapeFile(writer, "bye.wav", 4); // read after the last input, before the end mark
    ASSERT_TRUE(closeTape(writer, true));

    struct Read {
        const char* path; // nullptr: the game reads the clock
        std::uint64_t digest;
    };
    const Read clock{nullptr, 0}, a{"a.png", 1}, b{"b.wav", 2}, levelFile{"level.txt", 3},
        bye{"bye.wav", 4}, added{"new.png", 7};
    struct Case {
        const char* what;
        std::vector<Read> reads;
        std::string refusal; // after the recording's path; "" when it replays to its end
    };
    const Case cases[] = {
        {"as recorded", {a, b, clock, levelFile, clock, bye}, ""},
        {"another order", {b, a, clock, levelFile, clock, bye}, ""},
        {"a level read before it was", {levelFile, b, a, clock, clock, bye}, ""},
        {"files added before, between and after",
         {added, a, {"new.wav", 8}, b, clock, levelFile, clock, added, bye, {"last.png", 9}},
         ""},
        {"other bytes", {a, {"b.wav", 5}}, ": was recorded with another b.wav"},
        {"other bytes of a file read later",
         {a, b, {"level.txt", 6}},
         ": was recorded with another level.txt"},
        {"a file not read",
         {a, clock},
         ": does not match this game: it loaded b.wav, which this game has not loaded"},
        {"a level read later than it was",
         {a, b, clock, clock, levelFile},
         ": does not match this game: it loaded level.txt, which this game has not loaded"},
        {"a file not read before the end",
         {a, b, clock, levelFile, clock},
         ": does not match this game: it loaded bye.wav, which this game has not loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string refusal;
        try {
            TapeReader reader;
            openTapeForReading(reader, file.string());
            std::int64_t expectedClock = 10;
            for (const Read& read : c.reads) {
                if (read.path) {
                    matchTapeFile(reader, read.path, read.digest);
                } else {
                    EXPECT_EQ(readTapeInput(reader, TapeEntry::clock), expectedClock);
                    expectedClock += 10;
                }
            }
            EXPECT_TRUE(tapeAtEnd(reader));
        } catch (const TapeError& error) {
            refusal = error.what();
            EXPECT_TRUE(error.gameDiffers) << "the recording is whole: the game is another";
        }
        EXPECT_EQ(refusal, c.refusal.empty() ? "" : file.string() + c.refusal);
    }
}

// A game killed in its middle left game.bfr.partial: the next recording to
// that name moves it to the first free game.bfr.partial.N, where --replay
// plays it to its cut, instead of writing over it.
TEST_F(InputTape, ACutRecordingLeftByACrashIsKeptAsideUnderTheFirstFreeNumber) {
    fs::path game = folder / "game.bfr";
    crashWhileRecording(game, 111);
    std::string cut = bytesOf(folder / "game.bfr.partial");
    ASSERT_GT(cut.size(), 0u);
    std::ofstream(folder / "game.bfr.partial.1") << "kept by hand";

    TapeWriter next;
    startRecording(next, game, 222);
    EXPECT_EQ(next.keptAside, (folder / "game.bfr.partial.2").string());
    EXPECT_EQ(bytesOf(folder / "game.bfr.partial.2"), cut);
    EXPECT_EQ(bytesOf(folder / "game.bfr.partial.1"), "kept by hand");
    ASSERT_TRUE(closeTape(next, true));
    EXPECT_EQ(firstClockIn(game), 222);
    EXPECT_EQ(firstClockIn(folder / "game.bfr.partial.2"), 111);
    EXPECT_FALSE(fs::exists(folder / "game.bfr.partial"));
}

// A recording opened, then given up before the game's first frame (a level
// the set does not have, no display): whatever was at its names is there
// again as it was, and nothing of its own is left.
TEST_F(InputTape, AStartThatFailsLeavesEveryFileAsItWas) {
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& game);
    };
    const Case cases[] = {
        {"nothing there", [](const fs::path&) {}},
        {"an older recording", [](const fs::path& game) { makeRecording(game, 111); }},
        {"a cut one beside an older one",
         [](const fs::path& game) {
             makeRecording(game, 111);
             crashWhileRecording(game, 222);
         }},
        {"an empty partial file",
         [](const fs::path& game) { std::ofstream(game.string() + ".partial").flush(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directory(folder);
        fs::path game = folder / "game.bfr";
        c.prepare(game);
        auto before = filesThere();
        TapeWriter tape;
        startRecording(tape, game, 333);
        discardTape(tape);
        EXPECT_EQ(filesThere(), before);
    }
}

// Two copies of the game recording to one name: the second is refused at its
// start, and the first goes on to take the name whole.
TEST_F(InputTape, ASecondCopyRecordingToTheSameNameIsRefusedAndTheFirstEndsWhole) {
    fs::path game = folder / "game.bfr";
    makeRecording(game, 111);
    TapeWriter first;
    startRecording(first, game, 222);
    std::string partial = bytesOf(folder / "game.bfr.partial");

    EXPECT_EQ(refusalOfRecordingTo(game),
              game.string() + ": cannot be written: another copy of the game is recording to it");
    EXPECT_EQ(bytesOf(folder / "game.bfr.partial"), partial) << "not written into";
    EXPECT_EQ(firstClockIn(game), 111);

    writeTapeInput(first, TapeEntry::clock, 223);
    ASSERT_TRUE(closeTape(first, true));
    TapeReader reader;
    openTapeForReading(reader, game.string());
    EXPECT_EQ(readTapeInput(reader, TapeEntry::clock), 222);
    EXPECT_EQ(readTapeInput(reader, TapeEntry::clock), 223);
    EXPECT_TRUE(tapeAtEnd(reader));
    EXPECT_EQ(filesThere().size(), 1u) << "nothing left beside it";
    EXPECT_EQ(refusalOfRecordingTo(game), "") << "the name is free again";
}

// --record replaces a recording, or an empty file, which holds nothing to
// lose; any other file only with --record-over.
TEST_F(InputTape, OnlyARecordingOrAnEmptyFileIsReplacedUnlessAnyFileMayBe) {
    auto gzipped = [](const std::string& text) {
        std::string bytes;
        std::vector<unsigned char> out(compressBound(text.size()) + 32);
        z_stream stream{};
        deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY); // gzip
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = static_cast<uInt>(text.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        bytes.assign(out.begin(), out.begin() + static_cast<long>(stream.total_out));
        deflateEnd(&stream);
        return bytes;
    };
    const std::string notOne =
        ": not a brickfall recording, so --record leaves it alone (--record-over replaces it)";
    struct Case {
        const char* what;
        std::string bytes;
        bool mayReplaceAnyFile;
        std::string refusal; // after the path; "" when the new recording takes its place
    };
    const Case cases[] = {
        {"an empty file", "", false, ""},
        {"a recording", "", false, ""}, // written below
        {"notes", "my notes\n", false, notOne},
        {"a recording's text, not compressed", "brickfall-replay 4\nprogram 1\n\n", false, notOne},
        {"other text, compressed", gzipped("the scores of the week\n"), false, notOne},
        {"compressed, shorter than a header", gzipped("brick"), false, notOne},
        {"notes, with --record-over", "my notes\n", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path file = folder / "file";
        fs::remove(file);
        if (std::string(c.what) == "a recording")
            makeRecording(file, 111);
        else
            std::ofstream(file, std::ios::binary) << c.bytes;
        std::string before = bytesOf(file);
        std::string refusal = refusalOfRecordingTo(file, c.mayReplaceAnyFile);
        EXPECT_EQ(refusal, c.refusal.empty() ? "" : file.string() + c.refusal);
        if (c.refusal.empty())
            EXPECT_EQ(firstClockIn(file), 333);
        else
            EXPECT_EQ(bytesOf(file), before);
        EXPECT_FALSE(fs::exists(folder / "file.partial"));
    }
}
