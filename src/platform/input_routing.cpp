/*
 * Puts each live clock or input value through one switch, the mode: off hands it back, recording
 * writes it to the tape and hands it back, replaying answers from the tape instead. The start
 * calls open a tape and set the mode, file loads and frames are reported in between, and
 * finishTape closes or checks the tape and turns the mode off. Mode, reader and writer are shared
 * by all these calls, so one tape runs at a time.
 */
#include "input_routing.h"

namespace {

TapeMode mode = TapeMode::off;
bool noDevice = false;
TapeWriter writer;
TapeReader reader;
int frames = 0;
bool stoppedByWatcher = false; // Escape pressed by the person watching a replay

constexpr int escapeCode = 27;
constexpr int leftButtonNumber = 1;
constexpr int framesBetweenFlushes = 60; // a crash loses at most a second of play

TapeEntry buttonEntry(int button) {
    return button == leftButtonNumber ? TapeEntry::leftButton : TapeEntry::otherButton;
}

TapeEntry keyEntry(int key) {
    return key == escapeCode ? TapeEntry::escapeKey : TapeEntry::otherKey;
}

std::int64_t route(TapeEntry kind, std::int64_t live, int code = 0) {
    if (mode == TapeMode::recording)
        writeTapeInput(writer, kind, live, code);
    else if (mode == TapeMode::replaying)
        return readTapeInput(reader, kind, code);
    return live;
}

} // namespace

void startRecordingTo(const std::string& path, const std::string& program) {
    openTapeForWriting(writer, path, program);
    // The mode changes only after the tape is open, so an exception from opening leaves the old
    // mode in force.
    mode = TapeMode::recording;
    frames = 0;
}

void startReplayingFrom(const std::string& path) {
    openTapeForReading(reader, path);
    mode = TapeMode::replaying;
    frames = 0;
    stoppedByWatcher = false;
}

TapeMode tapeMode() {
    return mode;
}

void setHeadless(bool headless) {
    noDevice = headless;
}

bool headlessDevice() {
    return noDevice;
}

std::int32_t routedClock(std::int32_t live) {
    return static_cast<std::int32_t>(route(TapeEntry::clock, live));
}

int routedMouseX(int live) {
    return static_cast<int>(route(TapeEntry::mouseX, live));
}

int routedButtonHits(int button, int live) {
    return static_cast<int>(route(buttonEntry(button), live, button));
}

int routedKeyHits(int key, int live) {
    // The watcher of a replay in a window may stop it with Escape.
    if (mode == TapeMode::replaying && key == escapeCode && live > 0 && !noDevice) {
        // Returns without touching the tape, and the flag keeps finishTape from reporting the
        // unread rest of the recording as a mismatch.
        stoppedByWatcher = true;
        return live;
    }
    return static_cast<int>(route(keyEntry(key), live, key));
}

void noteFileLoaded(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    if (mode == TapeMode::recording)
        writeTapeFile(writer, path, digestOf(bytes, size));
    else if (mode == TapeMode::replaying)
        readTapeFile(reader, path, digestOf(bytes, size));
}

void noteFramePresented() {
    ++frames;
    if (mode == TapeMode::recording && frames % framesBetweenFlushes == 0)
        flushTape(writer);
}

int framesPresentedSoFar() {
    return frames;
}

std::string finishTape(bool gameEnded) {
    TapeMode ending = mode;
    mode = TapeMode::off; // a later run in the same process starts afresh
    if (ending == TapeMode::recording)
        closeTape(writer, gameEnded);
    // Only a replay whose game ended by its own rules must have used its whole tape; one stopped
    // early may have entries left.
    if (ending != TapeMode::replaying || stoppedByWatcher || !gameEnded)
        return "";
    if (!tapeAtEnd(reader))
        return reader.path + ": does not match this game: the game ended before its recording did";
    return "";
}
