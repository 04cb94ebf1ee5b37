// The soak's random player: it keeps the ball in play by putting the paddle
// where the falling ball will land, and between catches, when the ball is far
// enough away, it clicks, wanders, leaves the window, drags outside it and
// switches the keyboard focus away and back.
#pragma once

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "ball_tracker.h"
#include "decoy_window.h"
#include "program_under_test.h"
#include "screen_reading.h"

struct InputCounts {
    long moves = 0;
    long clicks[4] = {}; // by X button number: 1 left, 2 middle, 3 right
    long drags = 0;      // a button held inside the window and moved out of it
    long excursions = 0; // pointer taken out of the window and brought back
    long wanders = 0;    // pointer moved at random inside the window for a while
    long focusChanges = 0;
    long capsuleChases = 0;   // paddle put under a falling capsule
    long exitsTaken = 0;      // paddle run out of the right side while the exit was open
    long shotsPastBlocks = 0; // falls met where the bounce sends the ball past every block
    long screenshots = 0;
};

class SoakPlayer {
  public:
    SoakPlayer(ProgramUnderTest& game, DecoyWindow& decoy, const BallTemplate& ball, unsigned seed,
               std::chrono::steady_clock::time_point start);
    // Prints what the player saw and did just before each ball it lets fall.
    void explainLosses(bool on) { explaining = on; }
    // One look at the screen and one decision.
    void step();
    // Gives the focus back to the game and lets go of any held button.
    void settle();
    const InputCounts& counts() const { return made; }
    int ballsSeen() const { return static_cast<int>(tracker.tracks().size()); }
    int livesShown() const { return lives; } // spare-life icons in the last screenshot
    long livesLost() const { return lost; }
    long levelsStarted() const { return levels; } // after the first

  private:
    enum class Mode { track, wander, outside, drag };

    double clock() const;
    void look(const Screenshot& shot, double now);
    double safeSeconds(double now, bool& stuck);
    void track(double now, double safe);
    bool takeExit(double now);
    bool chaseCapsule(double safe);
    void aimAt(const BallTrack& target, double landingX);
    void startSomething(double now, double safeSeconds);
    void continueMode(double now);
    void endMode();
    void maybeClick(double now, bool stuckBall);
    void maybeSwitchFocus(double now);
    void moveTo(int x, int y);
    void remember(double now, double safe);
    double uniform(double low, double high);
    bool chance(double perSecond, double seconds);

    ProgramUnderTest& game;
    DecoyWindow& decoy;
    BallTemplate ball;
    BallTracker tracker;
    std::mt19937 random;
    std::chrono::steady_clock::time_point start;
    InputCounts made;

    Mode mode = Mode::track;
    double modeEnds = 0;    // seconds
    double nextHop = 0;     // seconds: the next pointer jump of a wander or excursion
    int heldButton = 0;     // X button held down for a drag, or 0
    double lastStep = 0;    // seconds
    double stuckSince = -1; // seconds: since when a ball has waited on the paddle
    double releaseAfter = 0;
    double focusReturns = 0; // seconds: when the decoy gives the focus back
    double aimOffset = 32;   // pixels from the paddle's left end to the falling ball's left edge
    long aimedRun = -1;      // the straight run the offset was drawn for
    double aimedSpeed = 0;   // pixels per second: bounceSpeed of the ball last aimed at
    double fastestSeen = 0;  // pixels per second, either axis, any ball so far
    std::vector<CapsuleSighting> capsules; // in the last screenshot
    bool exitOpen = false;                 // in the last screenshot
    std::array<bool, 768> blocksShown{};   // in the last screenshot
    int paddleWidth = 64;                  // pixels, in the last screenshot
    int pointerX = 300, pointerY = 600;    // client pixels
    bool explaining = false;
    std::vector<std::string> recent; // the last steps, for explainLosses
    int lives = -1;
    long lost = 0; // times the icons went down by one: a ball lost with no other in play
    int blocks = -1;
    long levels = 0;
};
