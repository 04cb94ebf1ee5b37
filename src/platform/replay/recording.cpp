#include "platform/replay/recording.h"

#include <cstdio>

#include "lib/module_state.h"
#include "lib/printable_text.h"
#include "platform/replay/input_tape.h"

namespace {

// A run's recording or replay: its file is closed by finishRecordOrReplay,
// which resetProgramState calls before these are put back.
// clang-format off
#define RECORDING_STATE(X)                                                                         \
    X(TapeMode, mode, run, TapeMode::off)                                                          \
    X(TapeWriter, writer, run, {})                                                                 \
    X(TapeReader, reader, run, {})                                                                 \
    X(int, frames, run, 0)                                                                         \
    X(bool, stoppedByWatcher, run, false) /* Escape pressed by the person watching a replay */     \
    X(bool, writeFailed, run, false)      /* the recording lost what came after a failed write */ \
    X(bool, keptAsideSaid, run, false)    /* the line naming where an earlier cut game went */
// clang-format on
BRICKFALL_MODULE_STATE(RECORDING_STATE)

constexpr int framesBetweenFlushes = 60; // a crash loses at most a second of play

struct TapeSlot {
    TapeEntry entry;
    int code; // for the entries that carry a number
};

// The common inputs have an entry kind of their own, one byte a read;
// the rest are numbered.
TapeSlot slotFor(InputKind kind, int code) {
    switch (kind) {
    case InputKind::clock:
        return {TapeEntry::clock, 0};
    case InputKind::steeringX:
        return {TapeEntry::steeringX, 0};
    case InputKind::button:
        if (code == leftMouseButton)
            return {TapeEntry::leftButton, 0};
        return {TapeEntry::otherButton, code};
    case InputKind::key:
        if (code == virtualKeyEscape)
            return {TapeEntry::escapeKey, 0};
        break;
    case InputKind::pause:
    case InputKind::focusLost:
    case InputKind::cursorX:
    case InputKind::cursorY:
    case InputKind::buttonHeld:
    case InputKind::keyHeld:
    case InputKind::wheelTurned:
    case InputKind::pressX:
    case InputKind::pressY:
    case InputKind::releaseX:
    case InputKind::releaseY:
    case InputKind::typedByte:
        break;
    }
    return {TapeEntry::otherInput, tapeInputNumber(static_cast<int>(kind), code)};
}

// Said once, as it happens; the game plays on and the run ends with status 2.
void reportWriteFailure() {
    if (writeFailed)
        return;
    writeFailed = true;
    std::fprintf(stderr, "%s\n",
                 programSays(writer.path + ": the recording stopped here: " + writer.failure +
                             "; what it holds is in " + writer.partialPath)
                     .c_str());
    std::fflush(stderr);
}

// Said once the game has started: a start that fails puts the cut
// recording back at its name, and saying it had moved would then be wrong.
void sayWhereTheCutGameWent() {
    if (keptAsideSaid || writer.keptAside.empty())
        return;
    keptAsideSaid = true;
    std::fprintf(stderr, "%s\n",
                 programSays(writer.partialPath + ", an earlier game cut short, is kept as " +
                             writer.keptAside + " (--replay plays it)")
                     .c_str());
    std::fflush(stderr);
}

// The inputs a recording of an older format never read: the game has since
// begun to read them every frame, and they were never pressed then.
bool absentFromRecording(InputKind kind, int code) {
    constexpr int firstFormatWithPause = 3;
    constexpr int firstFormatWithHelp = 4;
    if (kind == InputKind::pause || kind == InputKind::focusLost)
        return reader.version < firstFormatWithPause;
    return kind == InputKind::key && code == virtualKeyF1 && reader.version < firstFormatWithHelp;
}

} // namespace

TapeMode tapeMode() {
    return mode;
}

RecordingReplaces recordTo(const std::string& path, const std::string& programVersion,
                           const RecordedOptions& options, bool mayReplaceAnyFile) {
    openTapeForWriting(writer, path, programVersion, options, mayReplaceAnyFile);
    mode = TapeMode::recording;
    frames = 0;
    writeFailed = false;
    keptAsideSaid = false;
    return writer.replaces;
}

RecordedOptions replayFrom(const std::string& path) {
    openTapeForReading(reader, path);
    mode = TapeMode::replaying;
    frames = 0;
    stoppedByWatcher = false;
    return reader.options;
}

void recordInput(InputKind kind, int code, std::int64_t value) {
    TapeSlot slot = slotFor(kind, code);
    writeTapeInput(writer, slot.entry, value, slot.code);
}

std::int64_t replayedInput(InputKind kind, int code) {
    // The watcher of a replay in a window may stop it with Escape; on the
    // null device of a headless replay nobody presses anything.
    if (kind == InputKind::key && code == virtualKeyEscape) {
        std::int64_t live = currentDevice().readInput(kind, code);
        if (live > 0) {
            stoppedByWatcher = true;
            return live;
        }
    }
    if (absentFromRecording(kind, code))
        return 0;
    TapeSlot slot = slotFor(kind, code);
    return readTapeInput(reader, slot.entry, slot.code);
}

void noteFileLoaded(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    noteFileDigest(path, digestOf(bytes, size));
}

void noteFileDigest(const std::string& path, std::uint64_t digest) {
    if (mode == TapeMode::recording)
        writeTapeFile(writer, path, digest);
    else if (mode == TapeMode::replaying)
        matchTapeFile(reader, path, digest);
}

void noteFramePresented() {
    ++frames;
    if (mode == TapeMode::recording)
        sayWhereTheCutGameWent();
    if (mode == TapeMode::recording && frames % framesBetweenFlushes == 0 && !flushTape(writer))
        reportWriteFailure();
}

int framesPresented() {
    return frames;
}

bool recordingFailed() {
    return writeFailed;
}

std::string finishRecordOrReplay(bool gameEnded) {
    TapeMode ending = mode;
    mode = TapeMode::off; // a later run in the same process starts afresh
    // A run that failed before its first frame (no display, a broken
    // picture, a level the set does not have) recorded no game: every file
    // is left as it was before it started.
    if (ending == TapeMode::recording && !gameEnded && frames == 0)
        discardTape(writer);
    else if (ending == TapeMode::recording) {
        sayWhereTheCutGameWent();
        if (!closeTape(writer, gameEnded))
            reportWriteFailure();
    }
    if (ending != TapeMode::replaying || stoppedByWatcher || !gameEnded)
        return "";
    try {
        if (!tapeAtEnd(reader))
            return reader.path +
                   ": does not match this game: the game ended before its recording did";
    } catch (const TapeError& error) { // a file read before the end mark that this game did not
        return error.what();
    }
    return "";
}

int watcherPauseHit() {
    if (mode != TapeMode::replaying)
        return 0;
    return static_cast<int>(currentDevice().readInput(InputKind::pause, 0));
}

bool watcherStopped() {
    if (mode != TapeMode::replaying ||
        currentDevice().readInput(InputKind::key, virtualKeyEscape) == 0)
        return false;
    stoppedByWatcher = true;
    return true;
}

void showWatcherFrame(bool drawnAgain) {
    if (drawnAgain)
        currentDevice().presentFrame();
    else
        currentDevice().holdFrame();
}
