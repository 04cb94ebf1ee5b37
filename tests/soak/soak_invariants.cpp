#include "soak_invariants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "state/game_state.h"

namespace {

std::string describe(const char* rule, const char* name, double value) {
    std::ostringstream text;
    text << rule << " (" << name << " = " << value << ")";
    return text.str();
}

std::string brokenBlockCount() {
    int blocks = 0;
    for (int cell : grid)
        blocks += cell > 0;
    if (blocks == blocksLeft)
        return "";
    std::ostringstream text;
    text << "blocksLeft is " << blocksLeft << " but grid holds " << blocks << " blocks";
    return text.str();
}

// Positions are finite and y lies within the bounds the record's rules keep
// it in after a frame.
template <typename Record>
std::string brokenPositions(const List<Record>& list, const char* kind, float lowestY,
                            float highestY) {
    for (int i = 0; i < list.count(); ++i) {
        const Record& record = list.item(i);
        if (std::isfinite(record.x) && std::isfinite(record.y) && record.y >= lowestY &&
            record.y <= highestY)
            continue;
        std::ostringstream text;
        text << kind << " " << i << " of " << list.count() << " is at (" << record.x << ", "
             << record.y << "), outside y " << lowestY << ".." << highestY;
        return text.str();
    }
    return "";
}

std::string brokenTimers() {
    const struct {
        const char* name;
        float value;
    } timers[] = {{"laserCooldown", laserCooldown},
                  {"startDelay", startDelay},
                  {"deathTimer", deathTimer},
                  {"enlargeTimer", enlargeTimer},
                  {"escapeTimer", escapeTimer}};
    for (const auto& timer : timers)
        if (!std::isfinite(timer.value) || timer.value < 0)
            return describe("a timer is negative or not finite", timer.name, timer.value);
    return "";
}

// Play, serve pause, exit run or death pause: at most one phase timer runs.
std::string brokenPhase() {
    int running = (startDelay > 0) + (escapeTimer > 0) + (deathTimer > 0);
    if (running <= 1)
        return "";
    std::ostringstream text;
    text << "two phases at once: startDelay " << startDelay << ", escapeTimer " << escapeTimer
         << ", deathTimer " << deathTimer;
    return text.str();
}

// The clamp in updatePaddle uses the width the paddle had before this frame's
// growPaddle, which runs after it: a paddle growing against the right wall may
// overhang it by the width gained in this frame, until the next frame's clamp.
std::string brokenPaddle(float widthBeforeFrame) {
    if (!(paddleWidth >= normalPaddleWidth && paddleWidth <= enlargedPaddleWidth))
        return describe("the paddle's width is outside 64..128", "paddleWidth", paddleWidth);
    if (escapeTimer > 0)
        return ""; // the exit run leaves paddleX past the right edge on purpose
    float widthAtClamp = std::min(widthBeforeFrame, paddleWidth);
    if (paddleX >= 0 && paddleX + widthAtClamp <= 768)
        return "";
    std::ostringstream text;
    text << "the paddle leaves the window outside the exit run: paddleX " << paddleX
         << ", paddleWidth " << paddleWidth << " (" << widthBeforeFrame
         << " before the frame), enlargeTimer " << enlargeTimer;
    return text.str();
}

// Losing the last life ends the program inside the frame: no frame finishes
// with fewer than none left.
std::string brokenLives() {
    return lives >= 0 ? "" : describe("a frame finished after the last life", "lives", lives);
}

std::string brokenLevel() {
    if (level >= 0 && level < setList.count())
        return "";
    std::ostringstream text;
    text << "level " << level << " is not an index of the set list of " << setList.count();
    return text.str();
}

} // namespace

std::string brokenInvariant(float paddleWidthBeforeFrame) {
    constexpr float unbounded = std::numeric_limits<float>::max();
    // A ball below the window is removed, one above it reflected; a bolt
    // starts at 692 and is removed once it passes the top; capsules fall on
    // below the window until the list is next cleared.
    for (std::string broken :
         {brokenBlockCount(), brokenPositions(balls, "ball", 0, 768),
          brokenPositions(powerUps, "capsule", 0, unbounded),
          brokenPositions(lasers, "bolt", 0, 692), brokenTimers(), brokenPhase(),
          brokenPaddle(paddleWidthBeforeFrame), brokenLives(), brokenLevel()})
        if (!broken.empty())
            return broken;
    return "";
}
