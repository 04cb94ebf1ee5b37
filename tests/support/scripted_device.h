// The scripted device: the device half of the platform for the game's tests.
// A clock the test advances, input the test queues, and a log of every draw,
// sound play and device call, so real frames of the real loop run headless
// and deterministically.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"

struct DrawCall {
    const Image* image;
    float x, y;
    int frame;
};

struct SoundPlay {
    const Sound* sound;
    Channel channel; // the channel asked for: noChannel for a fresh one
};

// Thrown by endProgram, so a test sees the game end with its status.
struct ProgramEnded {
    int status;
};

namespace scripted {

extern std::int32_t clock;             // what clockMillis returns
extern int pointerX;                   // what mouseX returns
extern int pendingClicks;              // left presses waiting for mouseButtonHit(1)
extern int pendingEscapes;             // presses waiting for keyHit(27)
extern std::vector<DrawCall> draws;    // since the last clearScreen
extern std::vector<SoundPlay> sounds;  // since reset
extern std::vector<std::string> calls; // device calls in order, for start-up order tests
extern int mouseXCalls;
extern int mouseButtonCalls;
extern int framesPresented;

void reset();

} // namespace scripted
