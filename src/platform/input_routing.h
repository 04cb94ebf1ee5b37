// Where the device's clock and input come from, and where they go: live from
// the window system, live and recorded, or replayed from a recording (with or
// without a window). The device's clock and input calls pass their live
// value through here; the loaders report each file they load.
#pragma once

#include <cstdint>
#include <string>

#include "input_tape.h"

enum class TapeMode { off, recording, replaying };

void startRecordingTo(const std::string& path, const std::string& program);
void startReplayingFrom(const std::string& path);
TapeMode tapeMode();

// No window, no sound device, no pacing: a replay as fast as the machine allows.
void setHeadless(bool headless);
bool headlessDevice();

std::int32_t routedClock(std::int32_t live);
int routedMouseX(int live);
int routedButtonHits(int button, int live);
int routedKeyHits(int key, int live);

// Every file a loader read, with its bytes, so a replay can tell other art or levels.
void noteFileLoaded(const std::string& path, const std::uint8_t* bytes, std::size_t size);
void noteFramePresented();
int framesPresentedSoFar();

// Ends the recording (with its end mark when the game ended by its own rules)
// or checks that the replay used all of its recording. "" or what is wrong.
std::string finishTape(bool gameEnded);
