// A player made to play as a person does, for measuring how hard a level is
// for people rather than whether it can be cleared. It sees the balls only
// as they were a reaction time ago and foresees their way at most as a
// straight line folded at the side walls (never a rebound off a block), moves
// the pointer no faster than a hand, puts the paddle with a Gaussian slip,
// and chooses where to send the ball roughly: the new player only returns
// it, the casual player sends it at the nearest block it can see from below,
// the skilled player at the shot it judges best. It clicks to serve and to
// let a caught ball go after a person's delay, fires the laser when blocks
// are above the paddle, goes for a capsule when it trusts itself to be back
// under the ball in time, and takes an open exit once few enough blocks are
// left that the rest is not worth playing. Seeded: one seed, one game.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

enum class AimKind {
    returnOnly,   // the ball under the paddle's middle, nothing more
    nearestBlock, // towards the nearest block with an open cell below it
    bestForecast, // the way up that breaks most blocks a second, foreseen on the grid
};

struct HumanProfile {
    std::string_view name;
    float reactionSeconds;      // from what happens on the screen to the hand acting on it
    float handSpeed;            // pixels a second, the pointer's fastest
    float paddleSlipPixels;     // σ of where the paddle meets the ball, about the plan
    AimKind aim;                // what the ball is sent at
    float aimSpreadDegrees;     // the chosen way's error, uniform either side
    float serveSeconds;         // from a ball ready to serve, or caught, to the click
    float capsuleMarginSeconds; // kept in hand when leaving the ball for a capsule
    bool foreseesWalls;         // folds the ball's way at the side walls
    float exitAtShareLeft;      // takes an open exit once blocks left <= this share of the level's
};

// Where each figure comes from is in docs/levels.md ("A player like a person").
inline constexpr std::array<HumanProfile, 3> humanProfiles{{
    {"new", 0.300f, 1500, 12, AimKind::returnOnly, 0, 0.8f, 0.6f, false, 1.0f},
    {"casual", 0.230f, 2500, 8, AimKind::nearestBlock, 15, 0.5f, 0.35f, true, 0.2f},
    {"skilled", 0.180f, 4000, 4, AimKind::bestForecast, 5, 0.35f, 0.2f, true, 0.1f},
}};

// A ball as the player saw it on one frame.
struct SeenBall {
    float x, y, xVel, yVel;
};

struct HumanPlayer {
    const HumanProfile& profile;
    std::mt19937_64 random;
    std::int64_t gameMillis = 0; // game time the player has run
    long frames = 0;
    float handX = -1; // where the pointer is; -1 until it first meets the paddle

    // What was seen, one entry a frame, the oldest overwritten.
    static constexpr int historyFrames = 64;
    std::array<std::int64_t, historyFrames> seenAt{};
    std::array<std::vector<SeenBall>, historyFrames> seen;

    // The landing being played, and where the paddle is meant to be for it.
    bool planned = false;
    float plannedLandingX = 0;
    std::int64_t plannedLandingMillis = 0;
    float plannedPaddleX = 0;

    std::int64_t readySince = -1; // when a held ball was first seen ready to let go
    float launchX = -1;           // the skilled player's place to let it go from
    std::int64_t lastClickMillis = -1000;
    int levelBlocks = -1; // the blocks the level began with
    bool leaving = false; // on the way out through the open exit

    HumanPlayer(const HumanProfile& profile, std::uint64_t seed) : profile(profile), random(seed) {}

    // Sets this frame's pointer and click on the scripted device and returns
    // the frame's length in milliseconds (16, 17, 17: 60 frames a second).
    int nextFrame();
};
