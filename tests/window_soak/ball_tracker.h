// Following balls from screenshot to screenshot: each ball moves in straight
// lines between bounces, so its velocity is measured over its current
// straight run and its landing on the paddle row is predicted from that.
#pragma once

#include <vector>

#include "ball_finder.h"

struct BallTrack {
    double x = 0, y = 0;       // last seen top-left, client pixels
    double seenAt = 0;         // seconds, driver clock
    double runX = 0, runY = 0; // where the current straight run was first seen
    double runAt = 0;          // seconds
    double vx = 0, vy = 0;     // pixels per second over the run; valid when `measured`
    bool measured = false;
    double stillSince = -1; // seconds: since when it has sat on the paddle row, or -1
    long run = 0;           // names the straight run: new for every ball and bounce
    // Pixels per second: the speed the ball's next paddle bounce will give it
    // straight up. A bounce sets the horizontal speed to 400 times the angle's
    // cosine and the vertical to this times its sine, so |vy| / sine measures
    // it. It only grows, 4% a bounce, until a slow capsule or a new ball.
    double bounceSpeed = 0;
};

class BallTracker {
  public:
    void update(const std::vector<BallSighting>& sightings, double now);
    const std::vector<BallTrack>& tracks() const { return current; }

  private:
    std::vector<BallTrack> current;
    long runs = 0;
};

constexpr double landingY = 696; // a ball with its top between 692 and 732 meets the paddle

// Where a falling ball's left edge will be when its top reaches landingY, with
// the side walls' reflections; `seconds` receives how long that takes.
double predictLandingX(const BallTrack& ball, double now, double& seconds);

// The least time before this ball can reach the paddle row, in seconds: what
// an excursion of the pointer away from the ball may take at most.
double soonestLanding(const BallTrack& ball, double now, double fastestSpeed);

// True for a ball held on the paddle: a serve, or a catch.
bool stuckOnPaddle(const BallTrack& ball, double now);
