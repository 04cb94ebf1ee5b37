#include "ball_tracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double rightWall = 760;           // a ball's left edge beyond this reflects
constexpr double lowestBlockBottom = 512;   // blocks fill only the top 32 rows of 16 pixels
constexpr double stuckY = 692;              // a held ball's top
constexpr double forgetAfterSeconds = 0.25; // unseen this long: lost, or hidden too long to trust
constexpr double longestStepPixels = 140;   // farthest a fast ball goes between two screenshots

// A change of direction on either axis ends a straight run.
bool turned(const BallTrack& track, double dx, double dy) {
    if (!track.measured)
        return false;
    return (dy * track.vy < 0 && std::abs(dy) >= 2) || (dx * track.vx < 0 && std::abs(dx) >= 3);
}

void follow(BallTrack& track, const BallSighting& seen, double now, long& runs) {
    double dx = seen.x - track.x, dy = seen.y - track.y;
    if (turned(track, dx, dy)) {
        // The bounce lies somewhere between the two sightings: the new run is
        // measured from the later one on.
        track.runX = seen.x;
        track.runY = seen.y;
        track.runAt = now;
        track.measured = false;
        track.run = ++runs;
    }
    track.x = seen.x;
    track.y = seen.y;
    track.seenAt = now;
    double span = now - track.runAt;
    if (span >= 0.010) {
        track.vx = (track.x - track.runX) / span;
        track.vy = (track.y - track.runY) / span;
        track.measured = true;
    }
    bool onPaddleRow = std::abs(track.y - stuckY) <= 1;
    // Measured in flight, over long enough that a frame's jitter does not count double.
    if (span >= 0.030 && !onPaddleRow) {
        double cosine = std::min(std::abs(track.vx) / 400, 0.866); // 30 degrees from level at most
        double measured = std::abs(track.vy) / std::sqrt(1 - cosine * cosine);
        // A run measured over a tenth of a second stands on its own, so a slow
        // capsule's effect shows; a shorter one only ever raises the figure.
        track.bounceSpeed = span >= 0.1 ? measured : std::max(track.bounceSpeed, measured);
    }
    if (!onPaddleRow)
        track.stillSince = -1;
    else if (track.stillSince < 0)
        track.stillSince = now;
}

double whereSeen(const BallTrack& track, double now, double& y) {
    double elapsed = track.measured ? now - track.seenAt : 0;
    y = track.y + track.vy * elapsed;
    return track.x + track.vx * elapsed;
}

} // namespace

void BallTracker::update(const std::vector<BallSighting>& sightings, double now) {
    std::vector<bool> used(current.size(), false);
    std::vector<BallTrack> next;
    for (const BallSighting& seen : sightings) {
        int best = -1;
        double bestDistance = longestStepPixels;
        for (std::size_t i = 0; i < current.size(); ++i) {
            if (used[i])
                continue;
            double expectedY = 0;
            double expectedX = whereSeen(current[i], now, expectedY);
            double distance = std::hypot(seen.x - expectedX, seen.y - expectedY);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(i);
            }
        }
        if (best >= 0) {
            used[best] = true;
            BallTrack track = current[best];
            follow(track, seen, now, runs);
            next.push_back(track);
        } else {
            BallTrack track;
            track.x = track.runX = seen.x;
            track.y = track.runY = seen.y;
            track.seenAt = track.runAt = now;
            track.run = ++runs;
            next.push_back(track);
        }
    }
    for (std::size_t i = 0; i < current.size(); ++i)
        if (!used[i] && now - current[i].seenAt < forgetAfterSeconds)
            next.push_back(current[i]);
    current = next;
}

double predictLandingX(const BallTrack& ball, double now, double& seconds) {
    double y = 0;
    double x = whereSeen(ball, now, y);
    if (!ball.measured || ball.vy <= 0 || y >= landingY) {
        seconds = y >= landingY ? 0 : std::numeric_limits<double>::infinity();
        return std::clamp(x, 0.0, rightWall);
    }
    seconds = (landingY - y) / ball.vy;
    // Unfold the reflections: the walls mirror the path at 0 and at rightWall.
    double unfolded = std::fmod(x + ball.vx * seconds, 2 * rightWall);
    if (unfolded < 0)
        unfolded += 2 * rightWall;
    return unfolded <= rightWall ? unfolded : 2 * rightWall - unfolded;
}

double soonestLanding(const BallTrack& ball, double now, double fastestSpeed) {
    if (stuckOnPaddle(ball, now))
        return std::numeric_limits<double>::infinity();
    double y = 0;
    whereSeen(ball, now, y);
    double speed = ball.measured ? std::max(std::abs(ball.vy), 1.0) : fastestSpeed;
    if (ball.measured && ball.vy > 0)
        return std::max(0.0, landingY - y) / speed;
    // Going up (or not yet measured): the lowest block could turn it back at once.
    double turn = std::min(y, lowestBlockBottom);
    return ((y - turn) + (landingY - turn)) / speed;
}

bool stuckOnPaddle(const BallTrack& ball, double now) {
    // A free ball crosses the paddle row's two pixels within a frame: one that
    // stays there for several frames is held.
    return ball.stillSince >= 0 && now - ball.stillSince >= 0.15;
}
