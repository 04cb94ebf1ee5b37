/*
 * Stands in for the real device: output calls are recorded in the scripted variables, and input
 * calls answer from values queued there. A test calls reset, sets the clock, pointer or presses,
 * runs the game and reads the logs. Pointer, press and clock readings pass through the routed
 * functions before the game gets them.
 */
#include "scripted_device.h"

#include "input_routing.h"

namespace scripted {

std::int32_t clock = 0;
int pointerX = 0;
std::array<int, 256> pendingKeyHits{};
std::array<int, 4> pendingButtonHits{};
std::vector<DrawCall> draws;
std::vector<SoundPlay> sounds;
std::vector<std::string> calls;
int mouseXCalls = 0;
int mouseButtonCalls = 0;
int framesPresented = 0;
Channel nextChannel = 1;

void reset() {
    clock = 100000;
    pointerX = 0;
    pendingKeyHits.fill(0);
    pendingButtonHits.fill(0);
    draws.clear();
    sounds.clear();
    calls.clear();
    calls.reserve(callLogLimit); // so logging a call never allocates in a frame
    mouseXCalls = 0;
    mouseButtonCalls = 0;
    scripted::framesPresented = 0;
    nextChannel = 1;
}

} // namespace scripted

using namespace scripted;

namespace {

void logCall(const char* name) {
    // Once the log is full, further calls are dropped and the earliest ones stay.
    if (calls.size() < callLogLimit)
        calls.emplace_back(name);
}

// The waiting presses of one code, cleared as they are read.
template <std::size_t codes> int takePresses(std::array<int, codes>& pending, int code) {
    // Code 0 is refused like one past the end: four button slots serve buttons 1 to 3.
    if (code < 1 || code >= static_cast<int>(codes))
        return 0;
    int presses = pending[static_cast<std::size_t>(code)];
    pending[static_cast<std::size_t>(code)] = 0;
    return presses;
}

} // namespace

void startPlatform() {
    logCall("startPlatform");
}
void openWindow(int, int, int, int, int) {
    logCall("openWindow");
}
void setWindowTitle(const std::string&) {
    logCall("setWindowTitle");
}
void hidePointer() {
    logCall("hidePointer");
}

void prepareDrawing() {
    logCall("prepareDrawing");
}

void clearScreen() {
    // Emptying the log here leaves a test with the draws of the latest frame only.
    draws.clear();
    logCall("clearScreen");
}

void drawImage(const Image* image, float x, float y, int frame) {
    draws.push_back(DrawCall{image, x, y, frame});
}

void presentFrame(int) {
    ++scripted::framesPresented;
    noteFramePresented();
    logCall("presentFrame");
}

int mouseX() {
    ++mouseXCalls;
    return routedMouseX(pointerX);
}

int mouseButtonHit(int button) {
    ++mouseButtonCalls;
    // The presses leave the queue before routing, so a second read finds none whatever the routing
    // answers.
    return routedButtonHits(button, takePresses(pendingButtonHits, button));
}

int keyHit(int key) {
    return routedKeyHits(key, takePresses(pendingKeyHits, key));
}

Channel cueSound(Sound*, Channel) {
    logCall("cueSound");
    // The first cue after a reset gets channel 1, the next 2.
    return nextChannel++;
}

Channel playSound(Sound* sound, Channel channel) {
    sounds.push_back(SoundPlay{sound, channel});
    // A requested channel is kept; otherwise the log's new length makes one, so a third play gets
    // 1003.
    return channel != noChannel ? channel : 1000 + static_cast<Channel>(sounds.size());
}

std::int32_t clockMillis() {
    logCall("clockMillis");
    return routedClock(scripted::clock);
}

void endProgram() {
    // Throwing keeps control from returning to the game code that asked to end.
    throw ProgramEnded{0};
}
