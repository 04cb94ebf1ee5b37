// The recording as a run of the program keeps it (recording.cpp): what it
// says on standard error, and what it leaves on disk, when the run fails
// before its first frame, when it starts over an earlier game's cut
// recording, and when a write runs past the file size limit.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/replay/input_tape.h"
#include "platform/replay/recording.h"
#include "tape_folder.h"

namespace fs = std::filesystem;

namespace {

class Recording : public TapeFolder {};

// Clock readings that compress badly, so a few seconds of them outgrow a
// small file size limit: jumps of up to a quarter of a million.
std::int64_t clockAt(int frame) {
    std::uint32_t state = 12345;
    std::int64_t clock = 0;
    for (int i = 0; i <= frame; ++i) {
        state = state * 1103515245u + 12345u;
        clock += (state >> 8) % 250000;
    }
    return clock;
}

} // namespace

// What the run says of a cut recording it kept aside, and when: with the
// game's first frame, since a start that fails before it puts the cut
// recording back at its name and says nothing of it.
TEST_F(Recording, ACutGameKeptAsideIsSaidWithTheFirstFrameAndPutBackWhenNoneCame) {
    std::string game = (folder / "game.bfr").string();
    std::string partial = game + ".partial";
    std::ofstream(partial) << "an earlier game, cut";

    testing::internal::CaptureStderr();
    recordTo(game, "test", RecordedOptions{});
    EXPECT_EQ(finishRecordOrReplay(false), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(bytesOf(partial), "an earlier game, cut");
    EXPECT_FALSE(fs::exists(partial + ".1"));
    EXPECT_FALSE(fs::exists(game));

    testing::internal::CaptureStderr();
    recordTo(game, "test", RecordedOptions{});
    noteFramePresented();
    noteFramePresented();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(finishRecordOrReplay(true), "");
    EXPECT_EQ(said, "brickfall: " + partial + ", an earlier game cut short, is kept as " + partial +
                        ".1 (--replay plays it)\n");
    EXPECT_EQ(bytesOf(partial + ".1"), "an earlier game, cut");
    EXPECT_TRUE(fs::exists(game));
    EXPECT_FALSE(fs::exists(partial));
}

// With SIGXFSZ ignored, as the program has it, a write past the file size
// limit fails with EFBIG: said at once in one line naming the file, and what
// was written before it stays in PATH.partial, which replays to its cut; the
// older recording at PATH is kept.
TEST_F(Recording, AWritePastTheFileSizeLimitIsSaidInOneLineAndWhatWasWrittenIsKept) {
    std::string game = (folder / "game.bfr").string();
    {
        TapeWriter older;
        openTapeForWriting(older, game, "test", RecordedOptions{});
        writeTapeInput(older, TapeEntry::clock, 7);
        ASSERT_TRUE(closeTape(older, true));
    }
    constexpr int frames = 600; // ten seconds: flushed ten times
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{600, 600}; // bytes: the header and a second or two of these readings
        setrlimit(RLIMIT_FSIZE, &limit);
        recordTo(game, "test", RecordedOptions{});
        for (int frame = 0; frame < frames; ++frame) {
            recordInput(InputKind::clock, 0, clockAt(frame));
            noteFramePresented();
        }
        std::fputs("(the run ends)\n", stderr);
        finishRecordOrReplay(true);
        std::fflush(stderr);
        _exit(recordingFailed() ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << said;
    EXPECT_EQ(said, "brickfall: " + game +
                        ": the recording stopped here: File too large; what it holds is in " +
                        game + ".partial\n(the run ends)\n");

    TapeReader older;
    openTapeForReading(older, game);
    EXPECT_EQ(readTapeInput(older, TapeEntry::clock), 7);
    TapeReader cut;
    openTapeForReading(cut, game + ".partial");
    int readBack = 0;
    try {
        for (; readBack < frames; ++readBack)
            ASSERT_EQ(readTapeInput(cut, TapeEntry::clock), clockAt(readBack));
    } catch (const TapeError& error) {
        EXPECT_NE(std::string(error.what()).find(": cut short"), std::string::npos) << error.what();
    }
    EXPECT_GE(readBack, 60) << "the first second was written whole";
    EXPECT_LT(readBack, frames);
}
