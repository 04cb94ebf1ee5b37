#include "aiming_player.h"

#include <algorithm>
#include <cmath>

#include "ball_path.h"
#include "devices/scripted/scripted_device.h"
#include "state/game_state.h"

namespace {

constexpr int pointerStepPixels = 32;        // a frame: about 1,900 pixels a second, a quick hand
constexpr float aimLeadSeconds = 0.6f;       // the aim is chosen this long before the landing
constexpr float aimError = 0.04f;            // of the paddle's length, either way: a hand's slip
constexpr float capsuleSpareSeconds = 0.15f; // kept in hand when leaving the ball for a capsule
constexpr float capsuleCatchY = 686;         // a capsule this low touches the paddle's image
constexpr float capsuleLastY = 712;          // and this low has passed it
constexpr float capsuleFallSpeed = 170;      // pixels per second
constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

bool inPlay() {
    return startDelay == 0 && deathTimer == 0 && escapeTimer == 0;
}

float pointerSpeed() {
    return pointerStepPixels / forecastFrameSeconds;
}

// The paddle position that puts a ball landing at x on the paddle's middle.
float underBall(float x) {
    return x + 4 - paddleWidth / 2;
}

// Higher is better: blocks broken a second, and any break beats none; a way
// that breaks nothing is worth more the nearer it passes a block.
float worth(const BallPath& path) {
    if (path.blocksBroken > 0)
        return static_cast<float>(path.blocksBroken) / path.seconds;
    return -path.closestToBlock;
}

float tieBreak(AimingPlayer& player) {
    return static_cast<float>(player.random() % 1000) * 1e-6f;
}

// The free ball that comes down first, with its way there.
const Ball* nextLanding(BallPath& path, GridCopy& cellsAfter) {
    const Ball* chosen = nullptr;
    for (const Ball& ball : balls) {
        if (ball.stuck)
            continue;
        GridCopy cells = copyOfGrid();
        BallPath forecast = followBall(ball.x, ball.y, ball.xVel, ball.yVel, cells);
        if (forecast.lands && (!chosen || forecast.seconds < path.seconds)) {
            chosen = &ball;
            path = forecast;
            cellsAfter = cells;
        }
    }
    return chosen;
}

// The point of the paddle (0 left end .. 1 right end) for a ball landing as
// forecast: each reachable point is tried by following the bounce it gives.
float chooseAim(AimingPlayer& player, const Ball& ball, const BallPath& landing,
                const GridCopy& cellsThen) {
    CellDistances distances = distancesToBlocks(cellsThen);
    float best = 0.5f;
    float bestWorth = -1e12f;
    for (float point = 0.02f; point < 0.99f; point += 0.02f) {
        float left = landing.landingX + 8 - point * (paddleWidth + 8);
        left = std::clamp(left, 0.0f, 768 - paddleWidth);
        float reached = (landing.landingX - left + 8) / (paddleWidth + 8);
        if (reached <= 0 || reached >= 1)
            continue; // the walls keep the paddle from giving this point
        double angle = static_cast<double>(reached * 120 + 210) * radiansPerDegree;
        GridCopy cells = cellsThen;
        BallPath way = followBall(
            landing.landingX, landing.landingY, static_cast<float>(std::cos(angle) * 400),
            static_cast<float>(std::sin(angle) * ball.magnitude), cells, &distances);
        float value = worth(way) + tieBreak(player);
        if (value > bestWorth) {
            bestWorth = value;
            best = reached;
        }
    }
    return best;
}

// Where to hold the paddle before releasing a held ball: the release point
// whose way up breaks most.
float chooseLaunch(AimingPlayer& player, const Ball& ball) {
    GridCopy start = copyOfGrid();
    CellDistances distances = distancesToBlocks(start);
    float best = paddleX;
    float bestWorth = -1e12f;
    for (float left = 0; left <= 768 - paddleWidth; left += 4) {
        GridCopy cells = start;
        BallPath way = followBall(left + ball.xRelativeToPaddle, ball.y, ball.xVel, ball.yVel,
                                  cells, &distances);
        float value = worth(way) + tieBreak(player);
        if (value > bestWorth) {
            bestWorth = value;
            best = left;
        }
    }
    return best;
}

// A capsule the paddle can catch and still be under the ball in time, the
// one that reaches the paddle first; sets where to stand for it.
const PowerUp* capsuleWithinReach(float ballTarget, float secondsToBall, float& target) {
    const PowerUp* chosen = nullptr;
    float chosenSeconds = 1e9f;
    for (const PowerUp& capsule : powerUps) {
        if (capsule.y > capsuleLastY)
            continue;
        float standAt = capsule.x + 16 - paddleWidth / 2;
        float reachIn = std::max(0.0f, (capsuleCatchY - capsule.y) / capsuleFallSpeed);
        float there = std::max(reachIn, std::abs(standAt - paddleX) / pointerSpeed());
        float back = std::abs(ballTarget - standAt) / pointerSpeed();
        if (there + back + capsuleSpareSeconds < secondsToBall && reachIn < chosenSeconds) {
            chosen = &capsule;
            chosenSeconds = reachIn;
            target = standAt;
        }
    }
    return chosen;
}

} // namespace

int AimingPlayer::nextFrame() {
    int millis = frames % 3 == 0 ? 16 : 17;
    ++frames;
    gameMillis += millis;
    if (!inPlay())
        return millis; // the paddle stands still; the pointer waits with it

    BallPath landing;
    GridCopy cellsThen{};
    const Ball* coming = nextLanding(landing, cellsThen);
    float secondsToBall = coming ? landing.seconds : 1e9f;
    float target = coming ? underBall(landing.landingX) : paddleX;
    if (coming && landing.seconds < aimLeadSeconds) {
        std::int64_t landsAt = gameMillis + static_cast<std::int64_t>(landing.seconds * 1000);
        if (std::abs(landsAt - aimedLandingMillis) > 50) {
            float slip = (static_cast<float>(random() % 2001) / 1000 - 1) * aimError;
            aim = std::clamp(chooseAim(*this, *coming, landing, cellsThen) + slip, 0.01f, 0.99f);
        }
        aimedLandingMillis = landsAt;
        target = landing.landingX + 8 - aim * (paddleWidth + 8);
    }

    const Ball* held = heldBall();
    bool click = false;
    float capsuleTarget = 0;
    if (capsuleWithinReach(target, secondsToBall, capsuleTarget)) {
        target = capsuleTarget;
    } else if (held) {
        if (launchX < 0)
            launchX = chooseLaunch(*this, *held);
        // The paddle may have grown since, and the ball leaves from where the
        // last frame carried it.
        float launchFrom = std::clamp(launchX, 0.0f, 768 - paddleWidth);
        target = secondsToBall < 1 ? paddleX : launchFrom;
        click = secondsToBall < 1 || std::abs(paddleX - launchFrom) < 1;
    }
    if (!held)
        launchX = -1;
    if ((powers & powerLaser) && laserCooldown == 0)
        click = true;
    if (click)
        scripted::pendingButtonHits[leftButton] = 1;

    float step = std::clamp(target - paddleX, static_cast<float>(-pointerStepPixels),
                            static_cast<float>(pointerStepPixels));
    // Never past the right edge: an open exit would end the level unplayed.
    scripted::steeringX = std::clamp(static_cast<int>(std::lround(paddleX + step)), 0,
                                     static_cast<int>(768 - paddleWidth));
    return millis;
}
