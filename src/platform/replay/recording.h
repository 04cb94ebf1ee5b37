// The tap on the input path: in a recording every input read and every file
// loaded is kept as the game reads it; in a replay they come back from the
// recording, in the same order. platform.h's recordTo, replayFrom,
// finishRecordOrReplay and framesPresented are defined here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/device.h"

enum class TapeMode { off, recording, replaying };
TapeMode tapeMode();

// By the input path (input_path.cpp) for every input the game reads.
void recordInput(InputKind kind, int code, std::int64_t value);
std::int64_t replayedInput(InputKind kind, int code);

// Every file a loader read, with its bytes, so a replay can tell other art or levels.
void noteFileLoaded(const std::string& path, const std::uint8_t* bytes, std::size_t size);
// The same by the digest of the bytes, for a file whose bytes the program
// does not hold (the browser's sounds, which it fetches in another form).
void noteFileDigest(const std::string& path, std::uint64_t digest);
// By presentFrame: counts the frame, and hands the recording to the disk every second.
void noteFramePresented();
