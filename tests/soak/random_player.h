// A seeded random player for the soak: mostly steers the paddle under the
// ball so that levels get cleared, catches capsules, and now and then does
// what a careless or hostile player would (jumps the pointer anywhere, runs
// it past the right edge, clicks at random, stalls the game for seconds).
#pragma once

#include <cstdint>
#include <random>

struct RandomPlayer {
    std::mt19937_64 random;
    int wanderFramesLeft = 0; // frames the pointer stays at wanderX instead of steering
    int wanderX = 0;          // pixels, may lie outside the window
    float aim = 0.5f;         // where the followed ball should land on the paddle, 0..1
    bool aimedThisDescent = false;

    explicit RandomPlayer(std::uint64_t seed) : random(seed) {}

    // Sets this frame's input on the scripted device (pointer, clicks) and
    // returns the frame's length in milliseconds.
    int nextFrame();

    void steer();
    int between(int low, int high); // inclusive
    bool oneIn(int n);
};
