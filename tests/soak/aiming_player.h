// A deterministic player that clears levels: it forecasts where each ball
// comes down, is there in time, and picks the point of the paddle the ball
// meets (and so its angle) by forecasting each choice's way up and back,
// preferring the one that breaks the most blocks per second, else the one
// that passes nearest a block. It catches capsules when that leaves time to
// get back under the ball, fires the laser whenever it can, and never pushes
// the paddle through an open exit. The pointer moves no faster than a quick
// hand, and the aim slips by a few pixels, by a seeded random amount, so each
// seed plays a different game.
#pragma once

#include <cstdint>
#include <random>

struct AimingPlayer {
    std::mt19937_64 random;
    std::int64_t gameMillis = 0; // game time the player has run
    long frames = 0;
    float aim = 0.5f;                     // where the next landing ball meets the paddle, 0..1
    std::int64_t aimedLandingMillis = -1; // the landing the aim was chosen for
    float launchX = -1; // paddle position that releases a held ball, -1 until chosen

    explicit AimingPlayer(std::uint64_t seed) : random(seed) {}

    // Sets this frame's pointer and click on the scripted device and returns
    // the frame's length in milliseconds (16, 17, 17: 60 frames a second).
    int nextFrame();
};
