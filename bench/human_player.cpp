#include "human_player.h"

#include <algorithm>
#include <cmath>

#include "ball_path.h"
#include "devices/scripted/scripted_device.h"
#include "grid_cell.h"
#include "state/game_state.h"

namespace {

constexpr float landingY = paddleTop - ballSize; // a ball's top as it meets the paddle
constexpr float capsuleCatchY = 686;             // a capsule this low touches the paddle's image
constexpr float capsuleLastY = 712;              // and this low has passed it
constexpr float capsuleFallSpeed = 170;          // pixels per second
constexpr float laserTapSeconds = 0.15f; // a finger taps at most about 6 to 7 times a second
constexpr float replanPixels = 24;     // a landing seen this far from the planned one is a new one
constexpr float replanMillis = 80;     // and so is one this much earlier or later
constexpr float firstArcDegrees = 211; // the paddle's arc, 210 to 330, less a degree at each end
constexpr float lastArcDegrees = 329;
constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

bool inPlay() {
    return startDelay == 0 && deathTimer == 0 && escapeTimer == 0;
}

// A ball's left edge at x on a field without side walls, mirrored back into
// the real one as each wall would bounce it.
float foldedAtWalls(float x) {
    float span = ballRightLimit;
    float period = 2 * span;
    float inPeriod = std::fmod(x, period);
    if (inPeriod < 0)
        inPeriod += period;
    return inPeriod <= span ? inPeriod : period - inPeriod;
}

float uniform(std::mt19937_64& random, float spread) {
    return std::uniform_real_distribution<float>(-spread, spread)(random);
}

float gaussian(std::mt19937_64& random, float sigma) {
    return std::normal_distribution<float>(0, sigma)(random);
}

// The way of travel (degrees, y down, so upwards is negative) a paddle angle
// gives a ball whose next bounce is `magnitude` pixels a second upwards.
double travelFor(double paddleDegrees, double magnitude) {
    double radians = paddleDegrees * radiansPerDegree;
    return std::atan2(std::sin(radians) * magnitude, std::cos(radians) * 400) / radiansPerDegree;
}

// The paddle angle that sends the ball along `travelDegrees`, held to the arc.
double paddleAngleFor(double travelDegrees, double magnitude) {
    double radians = travelDegrees * radiansPerDegree;
    double degrees =
        std::atan2(std::sin(radians) / magnitude, std::cos(radians) / 400) / radiansPerDegree;
    if (degrees < 0)
        degrees += 360;
    return std::clamp(degrees, static_cast<double>(firstArcDegrees),
                      static_cast<double>(lastArcDegrees));
}

// The paddle's left edge that meets a ball landing at x at this angle. A
// person keeps the ball two slips in from the paddle's ends, as the very
// corner misses the ball as often as it meets it.
float paddleForAngle(float landingX, double paddleDegrees, float slipPixels) {
    float span = paddleWidth + ballSize;
    float margin = std::min(0.5f, (2 * slipPixels + 1) / span);
    float along = std::clamp(static_cast<float>((paddleDegrees - 210) / 120), margin, 1 - margin);
    return landingX + ballSize - along * span;
}

// A block with an open cell below it: one a ball from the paddle can reach.
bool exposedBlock(int column, int row) {
    return grid[cellIndex(column, row)] > 0 &&
           (row + 1 == gridRows || grid[cellIndex(column, row + 1)] <= 0);
}

double nearestBlockWay(float landingX, double magnitude) {
    double steepLeft = travelFor(firstArcDegrees, magnitude);
    double steepRight = travelFor(lastArcDegrees, magnitude);
    double best = -90;
    double bestDistance = 1e12;
    float fromX = landingX + ballSize / 2.0f;
    float fromY = landingY + ballSize / 2.0f;
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            if (!exposedBlock(column, row))
                continue;
            double dx = column * cellWidth + cellWidth / 2.0 - fromX;
            double dy = row * cellHeight + cellHeight / 2.0 - fromY;
            double way = std::atan2(dy, dx) / radiansPerDegree;
            double distance = std::hypot(dx, dy);
            if (way < steepLeft || way > steepRight || distance >= bestDistance)
                continue;
            best = way;
            bestDistance = distance;
        }
    }
    return best;
}

double bestForecastWay(std::mt19937_64& random, float landingX, double magnitude) {
    GridCopy start = copyOfGrid();
    double best = -90;
    float bestWorth = -1;
    for (double degrees = firstArcDegrees; degrees <= lastArcDegrees; degrees += 3) {
        double radians = degrees * radiansPerDegree;
        GridCopy cells = start;
        BallPath way = followBall(landingX, landingY, static_cast<float>(std::cos(radians) * 400),
                                  static_cast<float>(std::sin(radians) * magnitude), cells);
        float worth = static_cast<float>(way.blocksBroken) / way.seconds + uniform(random, 1e-4f);
        if (worth > bestWorth) {
            bestWorth = worth;
            best = travelFor(degrees, magnitude);
        }
    }
    return best;
}

bool blocksAbovePaddle() {
    int first = std::max(0, static_cast<int>(paddleX) / cellWidth);
    int last = std::min(gridColumns - 1, static_cast<int>(paddleX + paddleWidth - 1) / cellWidth);
    for (int column = first; column <= last; ++column)
        for (int row = 0; row < gridRows; ++row)
            if (grid[cellIndex(column, row)] > 0)
                return true;
    return false;
}

} // namespace

int HumanPlayer::nextFrame() {
    // What the screen shows now, kept for the player to see a reaction time later.
    int slot = static_cast<int>(frames % historyFrames);
    seenAt[slot] = gameMillis;
    seen[slot].clear();
    for (const Ball& ball : balls)
        if (!ball.stuck)
            seen[slot].push_back({ball.x, ball.y, ball.xVel, ball.yVel});
    int millis = frames % 3 == 0 ? 16 : 17;
    ++frames;
    gameMillis += millis;
    float frameSeconds = static_cast<float>(millis) / 1000;
    if (handX < 0)
        handX = paddleX;
    if (levelBlocks < 0)
        levelBlocks = blocksLeft;
    if (!inPlay()) {
        readySince = -1; // the hand rests while the game holds the paddle
        return millis;
    }

    // The newest sight at least a reaction time old.
    auto reactionMillis = static_cast<std::int64_t>(profile.reactionSeconds * 1000);
    const std::vector<SeenBall>* sight = nullptr;
    std::int64_t sightMillis = 0;
    for (int back = 1; back <= historyFrames && back <= frames; ++back) {
        int at = static_cast<int>((frames - back) % historyFrames);
        if (seenAt[at] <= gameMillis - reactionMillis) {
            sight = &seen[at];
            sightMillis = seenAt[at];
            break;
        }
    }
    float age = static_cast<float>(gameMillis - sightMillis) / 1000;

    // The ball to play: the falling one that lands first, else the lowest rising one.
    const SeenBall* falling = nullptr;
    float fallingLandsIn = 1e9f; // seconds from now
    float fallingLandingX = 0;
    const SeenBall* rising = nullptr;
    if (sight) {
        for (const SeenBall& ball : *sight) {
            if (ball.yVel > 0) {
                float fromSight = std::max(0.0f, (landingY - ball.y) / ball.yVel);
                float landsIn = fromSight - age;
                if (!falling || landsIn < fallingLandsIn) {
                    falling = &ball;
                    fallingLandsIn = landsIn;
                    // The new player does not foresee: it follows where the ball is now.
                    float ahead = profile.foreseesWalls ? fromSight : std::min(age, fromSight);
                    float x = ball.x + ball.xVel * ahead;
                    fallingLandingX = profile.foreseesWalls ? foldedAtWalls(x)
                                                            : std::clamp(x, 0.0f, ballRightLimit);
                }
            } else if (!rising || ball.y > rising->y) {
                rising = &ball;
            }
        }
    }

    float target = handX;
    float secondsToBall = 1e9f;
    if (falling) {
        secondsToBall = std::max(0.0f, fallingLandsIn);
        auto landsAt = gameMillis + static_cast<std::int64_t>(fallingLandsIn * 1000);
        bool sameLanding =
            planned &&
            (profile.foreseesWalls ? std::abs(fallingLandingX - plannedLandingX) <= replanPixels
                                   : true) &&
            std::abs(static_cast<float>(landsAt - plannedLandingMillis)) <= replanMillis;
        if (!sameLanding) {
            planned = true;
            double magnitude = std::max(300.0, std::hypot(static_cast<double>(falling->xVel),
                                                          static_cast<double>(falling->yVel)));
            double way = -90;
            switch (profile.aim) {
            case AimKind::returnOnly:
                break;
            case AimKind::nearestBlock:
                way = nearestBlockWay(fallingLandingX, magnitude);
                break;
            case AimKind::bestForecast:
                way = bestForecastWay(random, fallingLandingX, magnitude);
                break;
            }
            double angle =
                profile.aim == AimKind::returnOnly
                    ? 270
                    : paddleAngleFor(way + uniform(random, profile.aimSpreadDegrees), magnitude);
            plannedPaddleX = paddleForAngle(0, angle, profile.paddleSlipPixels) +
                             gaussian(random, profile.paddleSlipPixels);
        }
        plannedLandingX = fallingLandingX;
        plannedLandingMillis = landsAt;
        target = fallingLandingX + plannedPaddleX;
    } else if (rising) {
        planned = false;
        float x = foldedAtWalls(rising->x + rising->xVel * age);
        target = x + ballSize / 2.0f - paddleWidth / 2;
        secondsToBall = (rising->y + landingY) / std::max(1.0f, -rising->yVel);
    }

    const Ball* held = heldBall();
    bool click = false;
    if (held && !falling) {
        if (readySince < 0)
            readySince = gameMillis;
        if (profile.aim == AimKind::bestForecast) {
            if (launchX < 0) {
                // Where to let it go from, within a moment's reach of the hand.
                float reach = profile.handSpeed * 0.6f;
                GridCopy start = copyOfGrid();
                float bestWorth = -1;
                launchX = paddleX;
                for (float left = std::max(0.0f, paddleX - reach);
                     left <= std::min(windowWidth - paddleWidth, paddleX + reach); left += 8) {
                    GridCopy cells = start;
                    BallPath way = followBall(left + held->xRelativeToPaddle, held->y, held->xVel,
                                              held->yVel, cells);
                    float worth =
                        static_cast<float>(way.blocksBroken) / way.seconds + uniform(random, 1e-4f);
                    if (worth > bestWorth) {
                        bestWorth = worth;
                        launchX = left;
                    }
                }
                launchX += gaussian(random, profile.paddleSlipPixels);
            }
            target = launchX;
        } else {
            target = handX;
        }
        bool waited =
            gameMillis - readySince >= static_cast<std::int64_t>(profile.serveSeconds * 1000);
        bool there = std::abs(handX - target) < 2 || gameMillis - readySince > 1500;
        click = waited && there;
    } else if (!held) {
        readySince = -1;
        launchX = -1;
    }

    // A capsule, when there is time to catch it and come back.
    if (!held || falling) {
        float bestReach = 1e9f;
        for (const PowerUp& capsule : powerUps) {
            float seenY = capsule.y - capsuleFallSpeed * profile.reactionSeconds;
            if (seenY > capsuleLastY)
                continue;
            float standAt = capsule.x + cellWidth / 2.0f - paddleWidth / 2;
            float reachIn = std::max(0.0f, (capsuleCatchY - seenY) / capsuleFallSpeed);
            float there = std::max(reachIn, std::abs(standAt - handX) / profile.handSpeed);
            float back = std::abs(target - standAt) / profile.handSpeed;
            if (there + back + profile.capsuleMarginSeconds < secondsToBall &&
                reachIn < bestReach) {
                bestReach = reachIn;
                target = standAt;
            }
        }
    }

    if (!held && (powers & powerLaser) && laserCooldown == 0 && blocksAbovePaddle() &&
        gameMillis - lastClickMillis >= static_cast<std::int64_t>(laserTapSeconds * 1000))
        click = true;

    // The open exit, once the rest of the level is not worth the play: the
    // hand sets off when no ball it sees would land before the paddle is out,
    // and once on its way it goes on, as leaving takes every ball with it.
    float exitX = windowWidth - paddleWidth;
    if (!leaving && skipOpen == 1 &&
        static_cast<float>(blocksLeft) <=
            profile.exitAtShareLeft * static_cast<float>(levelBlocks)) {
        float outIn = (exitX + 1 - handX) / profile.handSpeed;
        leaving = !falling || outIn + profile.capsuleMarginSeconds < secondsToBall;
    }
    if (leaving) {
        target = windowWidth;
        click = false;
    } else if (click) {
        scripted::pendingButtonHits[leftButton] = 1;
        lastClickMillis = gameMillis;
        readySince = -1;
        launchX = -1;
    }

    float step = profile.handSpeed * frameSeconds;
    handX += std::clamp(target - handX, -step, step);
    // Past the right edge only on the way out: an open exit ends the level there.
    handX = std::clamp(handX, 0.0f, leaving ? windowWidth : exitX);
    scripted::steeringX = static_cast<int>(std::lround(handX));
    return millis;
}
