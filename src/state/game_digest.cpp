#include "game_digest.h"

#include <cstdio>
#include <cstring>

#include "game_state.h"

namespace {

struct Digest {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a 64

    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    template <typename T> void add(T value) { add(&value, sizeof value); }
};

} // namespace

std::uint64_t gameStateDigest() {
    Digest digest;
    for (float timer : {laserCooldown, startDelay, deathTimer, enlargeTimer, escapeTimer, deltaTime,
                        paddleX, paddleWidth})
        digest.add(timer);
    for (int value : {powers, ballSpeed, skipOpen, lives, level, blocksLeft})
        digest.add(value);
    digest.add(lastMillis);
    digest.add(grid, sizeof grid);
    digest.add(balls.count());
    for (const Ball& ball : balls)
        for (float field : {ball.x, ball.y, ball.xVel, ball.yVel, ball.magnitude,
                            ball.xRelativeToPaddle, static_cast<float>(ball.stuck)})
            digest.add(field);
    digest.add(powerUps.count());
    for (const PowerUp& capsule : powerUps) {
        for (float field : {capsule.x, capsule.y, capsule.timer})
            digest.add(field);
        digest.add(capsule.power);
        digest.add(capsule.frame);
    }
    digest.add(lasers.count());
    for (const Laser& bolt : lasers) {
        digest.add(bolt.x);
        digest.add(bolt.y);
    }
    return digest.hash;
}

std::string gameSummary(int frames) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %d, level %d, lives %d, blocks left %d, balls %d, state %016llx", frames,
                  level, lives, blocksLeft, balls.count(),
                  static_cast<unsigned long long>(gameStateDigest()));
    return line;
}
