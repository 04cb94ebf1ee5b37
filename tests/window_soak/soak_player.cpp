#include "soak_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "shot_planner.h"

namespace {

constexpr int clientSide = 768;        // the game's client area, pixels
constexpr double abortMargin = 0.30;   // seconds: an excursion ends when a ball is this near
constexpr double excursionSlack = 0.3; // seconds kept free after an excursion's planned end
constexpr double clickRate = 1.2;      // random clicks per second: left ones fire held lasers
constexpr double focusRate = 0.12;     // focus switches away per second

// How far outside the client area the pointer can go on the 1024 x 1024 screen
// with the client area at (32, 32): 32 pixels left and above, 222 right and below.
constexpr int farLeft = -32, farRight = 990;

constexpr double fastBounce = 1500;       // pixels per second: above this, bounces are made shallow
constexpr double veryFastBounce = 2400;   // and above this, as shallow as is safe
constexpr double capsuleFall = 170;       // pixels per second
constexpr double capsuleCaughtFrom = 686; // a capsule's top from here on meets the paddle's image

} // namespace

SoakPlayer::SoakPlayer(ProgramUnderTest& game, DecoyWindow& decoy, const BallTemplate& ball,
                       unsigned seed, std::chrono::steady_clock::time_point start)
    : game(game), decoy(decoy), ball(ball), random(seed), start(start) {}

double SoakPlayer::clock() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double SoakPlayer::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

bool SoakPlayer::chance(double perSecond, double seconds) {
    return uniform(0, 1) < perSecond * seconds;
}

void SoakPlayer::moveTo(int x, int y) {
    if (x == pointerX && y == pointerY)
        return;
    pointerX = x;
    pointerY = y;
    game.movePointer(x, y);
    ++made.moves;
}

void SoakPlayer::step() {
    Screenshot shot = game.screenshot();
    ++made.screenshots;
    double now = clock();
    look(shot, now);
    bool stuck = false;
    double safe = safeSeconds(now, stuck);
    maybeSwitchFocus(now);
    if (mode != Mode::track && (now >= modeEnds || safe < abortMargin))
        endMode();
    if (mode == Mode::track) {
        track(now, safe);
        startSomething(now, safe);
    } else {
        continueMode(now);
    }
    maybeClick(now, stuck);
    if (explaining)
        remember(now, safe);
    lastStep = now;
}

void SoakPlayer::look(const Screenshot& shot, double now) {
    tracker.update(findBalls(shot, ball), now);
    capsules = findLowCapsules(shot);
    exitOpen = exitShown(shot);
    blocksShown = readBlocks(shot);
    int width = paddleWidthShown(shot);
    if (width != paddleWidth)
        aimedRun = 0; // the offset was drawn for the other width: draw it again
    paddleWidth = width;

    int icons = countLifeIcons(shot);
    if (lives >= 0 && icons == lives - 1) {
        ++lost;
        if (explaining) {
            std::printf("  life lost at %.1f s; the steps before:\n", now);
            for (const std::string& line : recent)
                std::printf("%s", line.c_str());
        }
    }
    lives = icons;
    int shown = static_cast<int>(std::count(blocksShown.begin(), blocksShown.end(), true));
    if (blocks >= 0 && shown > blocks + 20)
        ++levels;
    blocks = shown;
}

// Seconds before any ball can reach the paddle row; `stuck` tells whether a
// ball is held on the paddle.
double SoakPlayer::safeSeconds(double now, bool& stuck) {
    for (const BallTrack& t : tracker.tracks()) {
        if (t.measured)
            fastestSeen = std::min(4000.0, std::max({fastestSeen, std::abs(t.vx), std::abs(t.vy)}));
        stuck = stuck || stuckOnPaddle(t, now);
    }
    double assumedSpeed = std::max(600.0, fastestSeen * 1.2); // for a ball not yet measured
    double safe = std::numeric_limits<double>::infinity();
    for (const BallTrack& t : tracker.tracks())
        safe = std::min(safe, soonestLanding(t, now, assumedSpeed));
    return safe;
}

void SoakPlayer::remember(double now, double safe) {
    char part[160];
    std::snprintf(part, sizeof part, "    %.3f mode %d pointer %d,%d aim %.0f safe %.2f:", now,
                  static_cast<int>(mode), pointerX, pointerY, aimOffset, safe);
    std::string line = part;
    for (const BallTrack& t : tracker.tracks()) {
        std::snprintf(part, sizeof part, " [%.1f,%.1f v %.0f,%.0f%s run %ld]", t.x, t.y, t.vx, t.vy,
                      t.measured ? "" : "?", t.run);
        line += part;
    }
    recent.push_back(line + "\n");
    // The death pause is 2 s: keep what came before it.
    if (recent.size() > 250)
        recent.erase(recent.begin());
}

// The paddle under the falling ball that lands first, the ball meeting it at
// an offset drawn afresh for each fall, so the bounces go every way. Between
// falls it catches capsules and, now and then or when the ball is fast, takes
// the open exit.
void SoakPlayer::track(double now, double safe) {
    if (takeExit(now) || chaseCapsule(safe))
        return;
    const BallTrack* target = nullptr;
    double soonest = std::numeric_limits<double>::infinity();
    double landingX = 0;
    for (const BallTrack& t : tracker.tracks()) {
        double seconds = 0;
        double x = predictLandingX(t, now, seconds);
        // Of two balls landing close together and far apart, the slower is
        // kept: the faster will soon be too fast to keep at all.
        bool slowerNearly =
            target && seconds < soonest + 0.25 && t.bounceSpeed * 1.5 < target->bounceSpeed;
        bool fasterNearly =
            target && seconds + 0.25 > soonest && target->bounceSpeed * 1.5 < t.bounceSpeed;
        if ((seconds < soonest && !fasterNearly) || slowerNearly) {
            soonest = seconds;
            landingX = x;
            target = &t;
        }
    }
    if (!target) {
        // Nothing falling: stand under the lowest ball in flight, ready.
        for (const BallTrack& t : tracker.tracks())
            if (!stuckOnPaddle(t, now) && (!target || t.y > target->y))
                target = &t;
        if (!target) {
            // Only held balls, or none: carry a held ball somewhere else now and then.
            if (chance(1.0, now - lastStep))
                moveTo(static_cast<int>(uniform(0, clientSide)), pointerY);
            return;
        }
        landingX = target->x;
    }
    aimAt(*target, landingX);
    if (chance(0.3, now - lastStep))
        pointerY = static_cast<int>(uniform(40, clientSide - 8));
    int x = static_cast<int>(std::lround(landingX - aimOffset));
    moveTo(std::clamp(x, 0, clientSide - 1), std::clamp(pointerY, 0, clientSide - 1));
}

// The ball's vertical speed grows 4% with every paddle bounce, and a ball that
// falls more than 40 pixels a frame can pass through the paddle between two
// frames. A fast ball is therefore met near an end of the paddle, where the
// bounce is shallow and sends it up at little more than half its speed. Within
// that, an offset that sends the ball past the blocks is preferred: from above
// it clears them many a bounce, and a cleared level serves a slow ball.
void SoakPlayer::aimAt(const BallTrack& target, double landingX) {
    long run = target.measured ? target.run : -target.run; // drawn again once measured
    if (run == aimedRun)
        return;
    aimedRun = run;
    aimedSpeed = target.bounceSpeed;
    double speed = std::max(300.0, aimedSpeed) * 1.04;
    double w = paddleWidth;
    // Ranges of the ball's left edge minus the paddle's, -8 to w where they meet.
    auto draw = [&] {
        bool left = uniform(0, 1) < 0.5;
        if (aimedSpeed < fastBounce)
            return uniform(6, w - 14);
        if (aimedSpeed < veryFastBounce)
            return left ? uniform(-2, 3) : uniform(w - 11, w - 6);
        return left ? uniform(-4, 0) : uniform(w - 8, w - 4);
    };
    aimOffset = draw();
    for (int tries = 0; tries < 24; ++tries) {
        double offset = draw();
        // The paddle stops at the walls, and the offset with it.
        double paddleLeft = std::clamp(landingX - offset, 0.0, clientSide - w);
        if (reachesTop(blocksShown, landingX, landingX - paddleLeft, paddleWidth, speed)) {
            aimOffset = offset;
            made.shotsPastBlocks += target.measured && target.vy > 0; // a fall, not a climb
            return;
        }
    }
}

// The exit ends the level at once; a fresh level serves a fresh, slow ball.
bool SoakPlayer::takeExit(double now) {
    if (!exitOpen)
        return false;
    bool fast = std::any_of(tracker.tracks().begin(), tracker.tracks().end(),
                            [](const BallTrack& t) { return t.bounceSpeed >= fastBounce; });
    if (!fast && !chance(0.3, now - lastStep))
        return false;
    moveTo(clientSide - 1, std::clamp(pointerY, 40, clientSide - 8));
    ++made.exitsTaken;
    return true;
}

// Every capsule is worth having: a slowed ball, a life, a held ball, another
// ball, a wider paddle, lasers or the exit. The paddle goes under one only
// while no ball can land before the capsule is caught.
bool SoakPlayer::chaseCapsule(double safe) {
    for (const CapsuleSighting& capsule : capsules) {
        double wait = std::max(0.0, (capsuleCaughtFrom - capsule.y) / capsuleFall);
        if (capsule.y < capsuleCaughtFrom - 20 || safe < wait + 0.1)
            continue;
        // Centred under the capsule, give or take: the images then overlap for sure.
        int x = capsule.x - 16 + static_cast<int>(uniform(-6, 6));
        if (x != pointerX)
            ++made.capsuleChases;
        moveTo(std::clamp(x, 0, clientSide - 1), std::clamp(pointerY, 40, clientSide - 8));
        return true;
    }
    return false;
}

void SoakPlayer::startSomething(double now, double safe) {
    double elapsed = now - lastStep;
    double longest = safe - excursionSlack;
    if (longest < 0.15)
        return;
    if (chance(0.10, elapsed)) {
        mode = Mode::wander;
        ++made.wanders;
    } else if (chance(0.15, elapsed)) {
        mode = Mode::outside;
        ++made.excursions;
    } else if (chance(0.05, elapsed)) {
        mode = Mode::drag;
        heldButton = uniform(0, 1) < 0.7 ? 1 : (uniform(0, 1) < 0.5 ? 2 : 3);
        game.pressButton(heldButton, true); // inside the window, so SDL captures the pointer
        ++made.drags;
    } else {
        return;
    }
    modeEnds = now + uniform(0.1, std::min(1.0, longest));
    nextHop = now;
}

void SoakPlayer::continueMode(double now) {
    if (now < nextHop)
        return;
    int x = 0, y = 0;
    switch (mode) {
    case Mode::wander:
        x = static_cast<int>(uniform(0, clientSide));
        y = static_cast<int>(uniform(0, clientSide));
        nextHop = now + uniform(0.02, 0.15);
        break;
    case Mode::outside:
    case Mode::drag: {
        // One of the four sides, or past the left or right edge at the window's height
        // (where a held button's capture reports x below 0 or above 767).
        int side = static_cast<int>(uniform(0, mode == Mode::drag ? 2 : 4));
        bool inRows = mode == Mode::drag ? uniform(0, 1) < 0.7 : true;
        y = static_cast<int>(inRows ? uniform(0, clientSide) : uniform(clientSide, farRight));
        x = static_cast<int>(uniform(0, clientSide));
        if (side == 0)
            x = static_cast<int>(uniform(farLeft, 0));
        else if (side == 1)
            x = static_cast<int>(uniform(clientSide, farRight));
        else if (side == 2)
            y = static_cast<int>(uniform(farLeft, 0));
        else
            y = static_cast<int>(uniform(clientSide, farRight));
        nextHop = now + uniform(0.03, 0.3);
        break;
    }
    case Mode::track:
        return;
    }
    moveTo(x, y);
}

void SoakPlayer::endMode() {
    if (mode == Mode::drag && heldButton) {
        if (uniform(0, 1) < 0.5)
            moveTo(static_cast<int>(uniform(0, clientSide)), pointerY); // let go inside
        game.pressButton(heldButton, false);
        heldButton = 0;
    }
    mode = Mode::track;
    // Back inside, where the game sees the pointer's motion again.
    pointerY = std::clamp(pointerY, 40, clientSide - 8);
    moveTo(std::clamp(pointerX, 0, clientSide - 1), pointerY);
}

// A held ball is served after a while; a fast one is held longer, since it
// cannot be lost while it sits on the paddle, and random left clicks leave it be.
void SoakPlayer::maybeClick(double now, bool stuckBall) {
    if (mode == Mode::drag)
        return;
    bool holding = stuckBall && aimedSpeed >= fastBounce;
    if (!stuckBall) {
        stuckSince = -1;
    } else if (stuckSince < 0) {
        stuckSince = now;
        releaseAfter = holding ? uniform(2.0, 6.0) : uniform(0.1, 3.0);
    } else if (now - stuckSince > releaseAfter) {
        game.click(1); // serve the held ball
        ++made.clicks[1];
        stuckSince = -1;
        return;
    }
    if (!chance(clickRate, now - lastStep))
        return;
    double pick = uniform(0, 1);
    int button = pick < 0.8 && !holding ? 1 : (pick < 0.9 ? 2 : 3);
    game.click(button);
    ++made.clicks[button];
}

void SoakPlayer::maybeSwitchFocus(double now) {
    if (decoy.holdsFocus()) {
        if (now >= focusReturns) {
            decoy.giveFocusTo(game.windowId());
            ++made.focusChanges;
        }
        return;
    }
    if (!chance(focusRate, now - lastStep))
        return;
    decoy.takeFocus();
    ++made.focusChanges;
    // Some switches are quicker than SDL's wait before it reports a focus change.
    focusReturns = now + (uniform(0, 1) < 0.3 ? uniform(0.02, 0.2) : uniform(0.3, 3.0));
}

void SoakPlayer::settle() {
    if (heldButton) {
        game.pressButton(heldButton, false);
        heldButton = 0;
    }
    mode = Mode::track;
    if (decoy.holdsFocus()) {
        decoy.giveFocusTo(game.windowId());
        ++made.focusChanges;
    }
    moveTo(clientSide / 2, clientSide - 100);
}
