#include "in_play_picture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "ball_finder.h"
#include "ball_tracker.h"
#include "picture_checks.h"
#include "screen_reading.h"

namespace {

constexpr int clientSide = 768; // pixels
constexpr int pointerY = 600;   // any height over the window: only x steers
constexpr int blocksToBreak = 6;

// A capsule below the blocks, well clear of the paddle: two lit pixels 16
// apart on one row are wider than a ball or a bolt.
bool capsuleInTheOpen(const Screenshot& shot) {
    for (int left = 0; left < clientSide; left += 32)
        for (int y = 530; y < 670; ++y)
            if (shot.at(left + 8, y) != 0 && shot.at(left + 24, y) != 0)
                return true;
    return false;
}

// A ball away from the paddle and below the thick of the blocks, where it shows.
bool ballInTheOpen(const std::vector<BallSighting>& balls) {
    return std::any_of(balls.begin(), balls.end(),
                       [](const BallSighting& b) { return b.y > 260 && b.y < 640; });
}

int blocksShown(const Screenshot& shot) {
    std::array<bool, 768> blocks = readBlocks(shot);
    return static_cast<int>(std::count(blocks.begin(), blocks.end(), true));
}

} // namespace

Screenshot pictureInPlay(int level, double seconds) {
    ProgramUnderTest game(builtProgram(), "/", "", {"--level", std::to_string(level), "--mute"});
    if (!game.waitForWindow(10000))
        throw std::runtime_error("the game did not open its window: " + game.standardError());
    BallTemplate ball = loadBallTemplate(builtResources() + "/ball.png");
    BallTracker tracker;
    std::mt19937 random(1);
    int blocksAtStart = blocksShown(game.screenshot());

    // Where the paddle starts, so the serve goes up into the blocks.
    game.movePointer(clientSide / 2 - 32, pointerY);
    if (!game.shows(
            [](const Screenshot& shot) { return paddleLeftEdge(shot) == clientSide / 2 - 32; }))
        throw std::runtime_error("the paddle never followed the pointer");
    auto start = std::chrono::steady_clock::now();
    auto clock = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    Screenshot best;
    int bestScore = -1;
    double aimOffset = 28; // the ball's left edge minus the paddle's where they meet
    long aimedRun = -1;
    double lastClick = -1;
    while (clock() < seconds && game.running()) {
        Screenshot shot = game.screenshot();
        double now = clock();
        std::vector<BallSighting> balls = findBalls(shot, ball);
        tracker.update(balls, now);

        bool broken = blocksAtStart - blocksShown(shot) >= blocksToBreak;
        int score = broken + capsuleInTheOpen(shot) + ballInTheOpen(balls);
        if (score > bestScore) {
            best = shot;
            bestScore = score;
        }
        if (score == 3)
            break;

        // Meet the ball that lands first, at an offset drawn afresh for each of
        // its falls, so the bounces spread over the level.
        const BallTrack* target = nullptr;
        double soonest = std::numeric_limits<double>::infinity(), landingX = 0;
        for (const BallTrack& t : tracker.tracks()) {
            double when = 0;
            double x = predictLandingX(t, now, when);
            if (t.measured && t.vy > 0 && when < soonest) {
                soonest = when;
                landingX = x;
                target = &t;
            }
        }
        if (target) {
            if (target->run != aimedRun) {
                aimedRun = target->run;
                aimOffset = std::uniform_real_distribution<double>(10, 46)(random);
            }
            int x = static_cast<int>(std::lround(landingX - aimOffset));
            game.movePointer(std::clamp(x, 0, clientSide - 1), pointerY);
        }
        bool held = std::any_of(tracker.tracks().begin(), tracker.tracks().end(),
                                [&](const BallTrack& t) { return stuckOnPaddle(t, now); });
        if (held && now - lastClick > 0.5) {
            game.click();
            lastClick = now;
        }
    }
    if (bestScore < 3)
        std::fprintf(stderr,
                     "make_pictures: no frame showed all of a ball in the open, %d "
                     "broken blocks and a capsule; the nearest is kept\n",
                     blocksToBreak);
    game.pressEscape();
    game.waitForExit(5000);
    return best;
}
