// A game played by hand in a real window and recorded, then replayed: with no
// window (twice) and in a window, each ends in the same state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hand.h"
#include "launch.h"
#include "picture_checks.h"
#include "platform/replay/input_tape.h"
#include "program_under_test.h"

namespace fs = std::filesystem;

namespace {

const ScreenArea gameArea{32, 32, 768, 768}; // the window's client area at the game's usual place

// A short recording of an older game, which a new one may replace.
void writeOlderRecording(const fs::path& file) {
    TapeWriter tape;
    openTapeForWriting(tape, file.string(), "older", RecordedOptions{});
    writeTapeInput(tape, TapeEntry::clock, 1);
    closeTape(tape, true);
}

} // namespace

TEST(RecordAndReplay, AGamePlayedByHandReplaysToTheSameEndWithAndWithoutAWindow) {
    fs::path install = copyOfTheInstall("record");
    fs::path recording = install / "by-hand.bfr";
    Started recorder = start(install / "brickfall", {{"--record", recording.string()}, {}, false});
    Hand hand;
    ASSERT_NE(waitForGameWindow(hand.display, recorder.pid, 10000), 0u);
    hand.moveTo(100);
    ASSERT_TRUE(waitUntil([&] { return paddleLeftEdge(screenOf(hand.display, gameArea)) == 100; }))
        << "the serve pause over, the paddle follows";
    // A hand's moves and clicks, 50 ms apart: whatever the machine makes of
    // their timing is recorded, and the replays must match it.
    for (int step = 0; step < 40; ++step) {
        hand.moveTo(100 + step * 11);
        sleepMillis(50);
    }
    hand.click();
    for (int step = 0; step < 60; ++step) {
        hand.moveTo(200 + (step * 37) % 400);
        if (step % 20 == 0)
            hand.click();
        sleepMillis(50);
    }
    hand.pressEscape();
    Ending recorded = waitForEnd(recorder, 5000);
    ASSERT_EQ(recorded.status, 0) << recorded.standardError;
    ASSERT_TRUE(fs::exists(recording));

    Ending headless = waitForEnd(
        start(install / "brickfall", {{"--replay", recording.string(), "--headless"}, {}, false}),
        10000);
    EXPECT_EQ(headless.status, 0) << headless.standardError;
    ASSERT_EQ(headless.standardOutput.rfind("frames ", 0), 0u) << headless.standardOutput;
    int frames = std::stoi(headless.standardOutput.substr(7));
    EXPECT_GT(frames, 300) << "the recording holds the whole game";
    EXPECT_LT(fs::file_size(recording), static_cast<std::uintmax_t>(frames) * 4)
        << "a few bytes a frame";

    Ending again = waitForEnd(
        start(install / "brickfall", {{"--replay", recording.string(), "--headless"}, {}, false}),
        10000);
    EXPECT_EQ(again.standardOutput, headless.standardOutput);

    hand.moveTo(700); // the real pointer is ignored by a replay
    Ending windowed =
        waitForEnd(start(install / "brickfall", {{"--replay", recording.string()}, {}, false}),
                   frames * 17 + 10000);
    EXPECT_EQ(windowed.status, 0) << windowed.standardError;
    EXPECT_EQ(windowed.standardOutput, headless.standardOutput);
    fs::remove_all(install);
}

TEST(RecordAndReplay, ARecordingThatCannotBeWrittenIsRefusedInOneLineBeforeAnyWindow) {
    fs::path install = copyOfTheInstall("record-refused");
    struct Case {
        fs::path file;
        std::string reason;
    };
    const Case cases[] = {
        {"/dev/full", "not a regular file"}, // nor waited on, as a FIFO would be
        {install / "no-such-folder" / "game.bfr", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        // No display at all: the refusal comes first.
        Ending ending = waitForEnd(
            start(install / "brickfall", {{"--record", c.file.string()}, {{"DISPLAY", ""}}, false}),
            5000);
        EXPECT_EQ(ending.status, 2);
        EXPECT_EQ(ending.standardError,
                  "brickfall: " + c.file.string() + ": cannot be written: " + c.reason + "\n");
    }
    // A disk with no room even for the header: refused as well, and a
    // recording already there is kept as it was, with nothing beside it.
    fs::path kept = install / "kept.bfr";
    writeOlderRecording(kept);
    std::string older = fileText(kept);
    ASSERT_FALSE(older.empty());
    Launch full{{"--record", kept.string()}, {{"DISPLAY", ""}}, false};
    full.fileSizeLimit = 10;
    Ending ending = waitForEnd(start(install / "brickfall", full), 5000);
    EXPECT_EQ(ending.status, 2); // its line is cut by the same limit: only the status is read
    EXPECT_EQ(fileText(kept), older);
    EXPECT_FALSE(fs::exists(install / "kept.bfr.partial"));
    fs::remove_all(install);
}

// Two copies of the game recording to one file: the second is refused at its
// start, in one line and before it looks for a display, and the first one's
// recording ends whole.
TEST(RecordAndReplay, ASecondCopyRecordingToTheSameFileIsRefusedAndTheFirstEndsWhole) {
    fs::path install = copyOfTheInstall("record-twice");
    fs::path recording = install / "game.bfr";
    Started first = start(install / "brickfall", {{"--record", recording.string()}, {}, false});
    Hand hand;
    hand.moveTo(300); // over the window, where the keys go with no window manager
    ASSERT_NE(waitForGameWindow(hand.display, first.pid, 10000), 0u);

    Ending second = waitForEnd(
        start(install / "brickfall", {{"--record", recording.string()}, {{"DISPLAY", ""}}, false}),
        5000);
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(second.standardError,
              "brickfall: " + recording.string() +
                  ": cannot be written: another copy of the game is recording to it\n");

    hand.pressEscape();
    Ending recorded = waitForEnd(first, 5000);
    EXPECT_EQ(recorded.status, 0) << recorded.standardError;
    Ending replayed = waitForEnd(
        start(install / "brickfall", {{"--replay", recording.string(), "--headless"}, {}, false}),
        10000);
    EXPECT_EQ(replayed.status, 0) << replayed.standardError;
    EXPECT_FALSE(fs::exists(install / "game.bfr.partial"));
    fs::remove_all(install);
}

TEST(RecordAndReplay, AWriteThatFailsInPlayIsSaidOnceThePlayGoesOnAndTheRunEndsWithStatus2) {
    fs::path install = copyOfTheInstall("record-fails");
    fs::path recording = install / "game.bfr";
    Launch launch{{"--record", recording.string()}, {}, false};
    launch.fileSizeLimit = 400; // the header fits; the first second of play does not
    Started recorder = start(install / "brickfall", launch);
    Hand hand;
    hand.moveTo(300); // over the window, where the keys go with no window manager
    ASSERT_NE(waitForGameWindow(hand.display, recorder.pid, 10000), 0u);
    EXPECT_TRUE(waitUntil([&] {
        return fileText(recorder.errorFile).find("the recording stopped here") != std::string::npos;
    })) << "the write past the limit was never said";
    hand.pressEscape();
    Ending ending = waitForEnd(recorder, 5000);
    EXPECT_EQ(ending.status, 2);
    EXPECT_EQ(ending.standardError, "brickfall: " + recording.string() +
                                        ": the recording stopped here: File too large; what it "
                                        "holds is in " +
                                        recording.string() + ".partial\n");
    EXPECT_FALSE(fs::exists(recording)) << "a cut recording never takes the name";
    fs::remove_all(install);
}

TEST(RecordAndReplay, ARecordingKeepsTheLevelItStartedAtAndSaysSoWhenTheReplayAsksOtherwise) {
    fs::path install = copyOfTheInstall("record-level");
    fs::path recording = install / "level3.bfr";
    Started recorder =
        start(install / "brickfall", {{"--record", recording.string(), "--level", "3"}, {}, false});
    Hand hand;
    hand.moveTo(300); // over the window, where the keys go with no window manager
    ASSERT_NE(waitForGameWindow(hand.display, recorder.pid, 10000), 0u);
    hand.pressEscape();
    ASSERT_EQ(waitForEnd(recorder, 5000).status, 0);

    Ending plain = waitForEnd(
        start(install / "brickfall", {{"--replay", recording.string(), "--headless"}, {}, false}),
        10000);
    EXPECT_EQ(plain.status, 0) << plain.standardError;
    EXPECT_NE(plain.standardOutput.find(", level 3 of 30, "), std::string::npos)
        << "the third level, counted as players do: " << plain.standardOutput;

    Ending other = waitForEnd(
        start(install / "brickfall",
              {{"--replay", recording.string(), "--headless", "--level", "2"}, {}, false}),
        10000);
    EXPECT_EQ(other.status, 2);
    EXPECT_NE(other.standardError.find(
                  "; it was recorded with --level 3 and is replayed with --level 2\n"),
              std::string::npos)
        << other.standardError;
    fs::remove_all(install);
}
