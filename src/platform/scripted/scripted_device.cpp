/*
 * Stands in for a real device: input comes from variables that a caller sets, and output is kept
 * in lists and counters that it can read back. Calling reset installs the device and puts this
 * shared state back to its starting values. From then on, calls through the device table read and
 * change that state directly, with no window or sound hardware behind them.
 */
#include "scripted_device.h"

#include "device.h"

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
    useDevice(scriptedDevice());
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

// Names past callLogLimit are dropped, so a full log keeps the earliest calls.
void logCall(const char* name) {
    if (calls.size() < callLogLimit)
        calls.emplace_back(name);
}

void scriptedStart() {
    logCall("startPlatform");
}
void scriptedOpenWindow(int, int, int, int) {
    logCall("openWindow");
}
void scriptedSetWindowTitle(const std::string&) {
    logCall("setWindowTitle");
}
void scriptedHidePointer() {
    logCall("hidePointer");
}

void scriptedPrepareDrawing() {
    logCall("prepareDrawing");
}

// Emptying the list here means draws holds only what was drawn since the last clear.
void scriptedClearScreen() {
    draws.clear();
    logCall("clearScreen");
}

void scriptedDrawImage(const Image* image, float x, float y, int frame) {
    draws.push_back(DrawCall{image, x, y, frame});
}

void scriptedPresentFrame() {
    ++scripted::framesPresented;
    logCall("presentFrame");
}

Channel scriptedCueSound(Sound*, Channel) {
    logCall("cueSound");
    return nextChannel++;
}

// A given channel comes back unchanged. With noChannel the number follows the play just added, so
// the first play after a reset returns 1001.
Channel scriptedPlaySound(Sound* sound, Channel channel) {
    sounds.push_back(SoundPlay{sound, channel});
    return channel != noChannel ? channel : 1000 + static_cast<Channel>(sounds.size());
}

// The clock stands still between reads until something sets it. Input kinds without a case read as
// 0.
std::int64_t scriptedReadInput(InputKind kind, int code) {
    switch (kind) {
    case InputKind::clock:
        logCall("clockMillis");
        return scripted::clock;
    case InputKind::pointerX:
        ++mouseXCalls;
        return pointerX;
    case InputKind::button:
        ++mouseButtonCalls;
        return takePresses(pendingButtonHits, code);
    case InputKind::key:
        return takePresses(pendingKeyHits, code);
    }
    return 0;
}

// Throwing instead of exiting hands control back to whoever catches ProgramEnded.
void scriptedEndProgram() {
    throw ProgramEnded{0};
}

} // namespace

const Device& scriptedDevice() {
    static const Device device{
        .start = scriptedStart,
        .openWindow = scriptedOpenWindow,
        .setWindowTitle = scriptedSetWindowTitle,
        .hidePointer = scriptedHidePointer,
        .prepareDrawing = scriptedPrepareDrawing,
        .clearScreen = scriptedClearScreen,
        .drawImage = scriptedDrawImage,
        .presentFrame = scriptedPresentFrame,
        .cueSound = scriptedCueSound,
        .playSound = scriptedPlaySound,
        .readInput = scriptedReadInput,
        .endProgram = scriptedEndProgram,
    };
    return device;
}
